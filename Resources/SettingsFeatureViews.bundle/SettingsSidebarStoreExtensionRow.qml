import QtQuick
import Kestrovane.Settings

// An installed extension's row in the sidebar: its icon and its title, a list item named
// by the title for a screen reader.
Item {
    id: root

    property settingsSidebarExtensionRow summary
    property bool isSelected
    // The keyboard is on the list and this row is its selected one.
    property bool showsFocus

    signal chosen()

    height: 30
    Accessible.role: Accessible.ListItem
    Accessible.name: root.summary.title
    Accessible.selected: root.isSelected
    Accessible.onPressAction: root.chosen()

    SettingsSidebarRowBackground {
        anchors.fill: parent
        isSelected: root.isSelected
        showsFocus: root.showsFocus
    }

    Row {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 9

        StoreExtensionIcon {
            anchors.verticalCenter: parent.verticalCenter
            path: root.summary.iconPath
            size: 22
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - 8 - 22 - 9 - 8
            text: root.summary.title
            font: SettingsTheme.sidebarRowFont
            color: SettingsTheme.windowText
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.chosen()
    }
}
