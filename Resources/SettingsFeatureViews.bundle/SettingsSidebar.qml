pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// The settings window's sidebar: the search field, the "Kestrovane" section with the
// visible panes (always there, also when empty) and, when any extension is visible,
// the "Store" section; a search that matches nothing says "No results" under the first
// heading. The list is one stop for Tab: Up and Down (Home and End) choose
// the entry above or below, Return takes the keyboard into the chosen page. Down in the
// search field moves to the list, to the first match of a typed search. The keyboard on
// the list always stands on a listed entry, ringed. Escape clears a typed search before
// anything else. A screen reader reads the list as one, its rows as its items named by
// their titles. It keeps no state: choices and typing go to its owner.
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
        root.select(selectionID)
        list.isClickedIn = true
        list.forceActiveFocus(Qt.MouseFocusReason)
    }

    // Chooses the entry the keyboard reaches on the list; none when nothing is listed.
    function reachList(fromSearchField) {
        const reached = SettingsControlValues.sidebarEntryReached(root.visibleIDs, root.selectedSelection,
                                                                  root.searchText, fromSearchField)
        if (reached.length > 0 && reached !== root.selectedSelection)
            root.select(reached)
        return reached.length > 0
    }

    // Escape empties a typed search; with nothing typed it is left to others.
    function clearSearch(event) {
        if (root.searchText.length === 0) {
            event.accepted = false
            return
        }
        root.searchTextEdited("")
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
        Keys.onDownPressed: {
            if (root.reachList(true))
                list.forceActiveFocus(Qt.TabFocusReason)
        }
        Keys.onEscapePressed: event => root.clearSearch(event)
    }

    // A focus scope rather than a control: a control would read as a plain pane to a
    // screen reader, whatever role it is given.
    FocusScope {
        id: list

        // Set by a click: like a control, the list shows the keyboard's ring only when the
        // keyboard brought it there.
        property bool isClickedIn: false
        readonly property bool visualFocus: activeFocus && !isClickedIn

        anchors.top: searchField.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        width: root.width
        activeFocusOnTab: true
        Accessible.role: Accessible.List
        Accessible.name: "Settings sections"
        Accessible.focusable: true
        Accessible.focused: activeFocus
        Keys.onUpPressed: root.step(-1)
        Keys.onDownPressed: root.step(1)
        Keys.onEscapePressed: event => root.clearSearch(event)
        // The chosen page is already shown: Return moves the keyboard to its first control.
        Keys.onReturnPressed: list.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        Keys.onEnterPressed: list.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        onActiveFocusChanged: {
            if (activeFocus)
                root.reachList(false)
            else
                isClickedIn = false
        }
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

                SettingsText {
                    objectName: "sidebarNoResults"
                    visible: root.visibleIDs.length === 0
                    width: sections.width
                    leftPadding: 10
                    topPadding: 8
                    text: "No results"
                    font: SettingsTheme.sidebarRowFont
                    color: SettingsTheme.secondaryText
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
