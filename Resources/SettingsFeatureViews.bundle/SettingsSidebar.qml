pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// The settings window's sidebar: the search field, the "Kestrovane" section with the
// visible panes (always there, also when empty) and, when any extension is visible,
// the "Store" section. The list is one stop for Tab: Up and Down (Home and End) choose
// the entry above or below, Down in the search field moves to it. It keeps no state:
// choices and typing go to its owner.
Item {
    id: root

    property var visiblePanes: []
    property var visibleExtensions: []
    property string selectedSelection
    property string searchText
    readonly property var visibleIDs: visiblePanes.map(pane => pane.selectionID)
        .concat(visibleExtensions.map(extension => extension.selectionID))

    signal select(string selectionID)
    signal searchTextEdited(string text)

    // A click on a row leaves the keyboard on the list, so the arrows go on from there.
    function choose(selectionID) {
        list.forceActiveFocus(Qt.MouseFocusReason)
        root.select(selectionID)
    }

    function step(offset) {
        const reached = SettingsControlValues.sidebarNeighbour(root.visibleIDs, root.selectedSelection, offset)
        if (reached.length > 0 && reached !== root.selectedSelection)
            root.select(reached)
    }

    SettingsTextField {
        id: searchField
        x: 10
        y: 10
        width: root.width - 20
        placeholderText: "Search settings..."
        text: root.searchText
        Accessible.name: "Search settings"
        onTextEdited: root.searchTextEdited(text)
        Keys.onDownPressed: list.forceActiveFocus(Qt.TabFocusReason)
    }

    Control {
        id: list
        anchors.top: searchField.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        width: root.width
        padding: 0
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.List
        Accessible.name: "Settings sections"
        Keys.onUpPressed: root.step(-1)
        Keys.onDownPressed: root.step(1)
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
                root.step(event.key === Qt.Key_Home ? -root.visibleIDs.length : root.visibleIDs.length)
                event.accepted = true
            }
        }

        SettingsScrollReveal {
            id: revealer
            flickable: flick
            content: sections
        }

        Flickable {
            id: flick
            anchors.fill: parent
            contentHeight: sections.implicitHeight + 10
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: sections
                x: 8
                y: 4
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
                        showsFocus: isSelected && list.visualFocus
                        onChosen: root.choose(modelData.selectionID)
                        onIsSelectedChanged: if (isSelected && list.activeFocus) revealer.reveal(this)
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
                        showsFocus: isSelected && list.visualFocus
                        onChosen: root.choose(modelData.selectionID)
                        onIsSelectedChanged: if (isSelected && list.activeFocus) revealer.reveal(this)
                    }
                }
            }
        }
    }
}
