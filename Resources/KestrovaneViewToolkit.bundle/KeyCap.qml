import QtQuick
import Kestrovane.Toolkit

// One key of a shortcut on a faint rounded cap: 16 high, 16 wide at least, wider for a word.
Item {
    id: root

    property string text

    implicitWidth: KeyCaps.capWidth(text)
    implicitHeight: 16

    Rectangle {
        anchors.fill: parent
        radius: 5.5
        color: Qt.rgba(1, 1, 1, 0.012)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }

    Text {
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: LauncherVisualTokens.shortcutCapFont
        color: LauncherPalette.secondary
    }
}
