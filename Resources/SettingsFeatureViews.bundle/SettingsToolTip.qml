import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// The settings' tooltip: the window's own colours, light or dark, never the stock yellow.
ToolTip {
    id: root

    delay: 600
    font: SettingsTheme.controlFont

    contentItem: Text {
        text: root.text
        font: root.font
        color: SettingsTheme.windowText
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    background: Rectangle {
        radius: 6
        color: SettingsTheme.base
        border.width: 1
        border.color: SettingsTheme.controlBorder
    }
}
