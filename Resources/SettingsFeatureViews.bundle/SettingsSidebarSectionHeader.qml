import QtQuick
import Kestrovane.Settings

// A heading of the sidebar's list, shown as written.
Text {
    property string title

    leftPadding: 10
    topPadding: 10
    bottomPadding: 4
    text: title
    font: SettingsTheme.sidebarSectionFont
    color: SettingsTheme.secondaryText
    textFormat: Text.PlainText
}
