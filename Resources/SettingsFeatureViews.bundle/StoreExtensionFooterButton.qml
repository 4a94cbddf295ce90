import QtQuick
import Kestrovane.Settings
import Kestrovane.Toolkit

// A bordered button of an extension page's footer: a symbol before its title, both in
// `tint`.
SettingsButton {
    id: root

    property string systemImage
    property color tint: SettingsTheme.windowText

    contentItem: Row {
        spacing: 6

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            name: root.systemImage
            pixelSize: 13
            color: root.tint
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: root.tint
            textFormat: Text.PlainText
        }
    }
}
