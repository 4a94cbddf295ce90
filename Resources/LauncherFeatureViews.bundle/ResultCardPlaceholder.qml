import QtQuick
import Kestrovane.Toolkit

// A card of a feature still to come: its title on plain glass, clickable.
Item {
    id: root

    property string title
    property bool isSelected: false

    signal open()

    implicitWidth: 600

    TapHandler {
        onTapped: root.open()
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: LauncherVisualTokens.glassFill
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, root.isSelected ? 0.18 : 0.06)
    }
    Text {
        anchors.centerIn: parent
        text: root.title
        textFormat: Text.PlainText
        color: LauncherPalette.secondary
        font.pixelSize: 15
    }
}
