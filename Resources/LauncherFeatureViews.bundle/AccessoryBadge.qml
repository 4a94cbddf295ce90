import QtQuick
import Kestrovane.Toolkit

// A short text on a capsule of its tint.
Rectangle {
    id: root

    property string text
    property color tint: LauncherPalette.secondary

    implicitWidth: label.implicitWidth + 14
    implicitHeight: 20
    radius: height / 2
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.16)

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: root.tint
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
}
