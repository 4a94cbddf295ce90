pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// The settings window's sidebar: the search field, the "Kestrovane" section with the
// visible panes (always there, also when empty) and, when any extension is visible,
// the "Store" section. It keeps no state: choices and typing go to its owner.
Item {
    id: root

    property var visiblePanes: []
    property var visibleExtensions: []
    property string selectedSelection
    property string searchText

    signal select(string selectionID)
    signal searchTextEdited(string text)

    TextField {
        id: searchField
        x: 10
        y: 10
        width: root.width - 20
        placeholderText: "Search settings..."
        placeholderTextColor: SettingsTheme.secondaryText
        text: root.searchText
        inputMethodHints: Qt.ImhNoPredictiveText
        onTextEdited: root.searchTextEdited(text)
    }

    Flickable {
        anchors.top: searchField.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        width: root.width
        contentHeight: sections.implicitHeight + 10
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: sections
            x: 8
            width: root.width - 16

            SettingsSidebarSectionHeader {
                title: "Kestrovane"
            }

            Repeater {
                model: root.visiblePanes
                delegate: SettingsSidebarListRow {
                    required property settingsSidebarPaneRow modelData
                    width: sections.width
                    pane: modelData
                    isSelected: modelData.selectionID === root.selectedSelection
                    onChosen: root.select(modelData.selectionID)
                }
            }

            SettingsSidebarSectionHeader {
                visible: root.visibleExtensions.length > 0
                title: "Store"
            }

            Repeater {
                model: root.visibleExtensions
                delegate: SettingsSidebarStoreExtensionRow {
                    required property settingsSidebarExtensionRow modelData
                    width: sections.width
                    summary: modelData
                    isSelected: modelData.selectionID === root.selectedSelection
                    onChosen: root.select(modelData.selectionID)
                }
            }
        }
    }
}
