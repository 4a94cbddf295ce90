import QtQuick
import Kestrovane.Settings

// A heading of the sidebar's list, shown as written.
SettingsText {
    property string title

    isHeading: true
    leftPadding: 10
    topPadding: 10
    bottomPadding: 4
    text: title
    font: SettingsTheme.sidebarSectionFont
    color: SettingsTheme.secondaryText
}
