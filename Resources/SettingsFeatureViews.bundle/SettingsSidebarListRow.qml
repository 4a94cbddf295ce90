import QtQuick
import Kestrovane.Settings

// A built-in pane's row in the sidebar: its tile and its title, a list item named by the
// title for a screen reader.
Item {
    id: root

    property settingsSidebarPaneRow pane
    property bool isSelected
    // The keyboard is on the list and this row is its selected one.
    property bool showsFocus

    signal chosen()

    height: 30
    Accessible.role: Accessible.ListItem
    Accessible.name: root.pane.title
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

        SettingsSidebarIconTile {
            anchors.verticalCenter: parent.verticalCenter
            pane: root.pane
            isSelected: root.isSelected
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - 8 - 22 - 9 - 8
            text: root.pane.title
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
