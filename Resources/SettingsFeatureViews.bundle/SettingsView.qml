import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// The settings window's content: the searchable sidebar beside the selected page, a
// Back button for pages inside a pane, and the confirmation before an extension is
// uninstalled. Light or dark as SettingsTheme says.
Control {
    id: root

    // Null in a fixture: then the values below are given and nothing acts.
    property SettingsViewAdapter adapter: null
    property string searchText: adapter ? adapter.searchText : ""
    property string selectionID: adapter ? adapter.selectionID : "pane:general"
    property list<settingsSidebarExtensionRow> visibleExtensions: adapter ? adapter.visibleExtensions : []
    property string detailPane: adapter ? adapter.detailPane : "general"
    property string detailExtensionID: adapter ? adapter.detailExtensionID : ""
    property bool isBackEnabled: adapter ? adapter.isBackEnabled : false
    property bool isConfirmingRemoval: adapter ? adapter.isConfirmingRemoval : false
    property string removalTitle: adapter ? adapter.removalTitle : ""

    implicitWidth: 890
    implicitHeight: 770

    palette.window: SettingsTheme.window
    palette.windowText: SettingsTheme.windowText
    palette.base: SettingsTheme.base
    palette.alternateBase: SettingsTheme.alternateBase
    palette.text: SettingsTheme.windowText
    palette.button: SettingsTheme.button
    palette.buttonText: SettingsTheme.windowText
    palette.mid: SettingsTheme.mid
    palette.light: SettingsTheme.light
    palette.dark: SettingsTheme.dark
    palette.highlight: SettingsTheme.highlight
    palette.highlightedText: SettingsTheme.highlightedText
    palette.toolTipBase: SettingsTheme.base
    palette.toolTipText: SettingsTheme.windowText
    // Controls that cannot act now read as such.
    palette.disabled.buttonText: SettingsTheme.secondaryText
    palette.disabled.text: SettingsTheme.secondaryText
    palette.disabled.windowText: SettingsTheme.secondaryText

    background: Rectangle {
        color: SettingsTheme.window
    }

    // A control that goes while the keyboard is on it (a permission's button once the
    // permission is granted) hands the keyboard on, ringed, to the control Tab reaches
    // from where it stood; Tab never goes on from something that is no longer shown.
    Connections {
        target: root.Window.activeFocusItem
        ignoreUnknownSignals: true

        function onVisibleChanged() {
            const gone = root.Window.activeFocusItem
            if (!gone || gone.visible)
                return
            let shown = gone.parent
            while (shown && !shown.visible)
                shown = shown.parent
            if (shown)
                shown.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        }
    }

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal

        SettingsSidebar {
            SplitView.minimumWidth: 220
            SplitView.preferredWidth: 236
            SplitView.maximumWidth: 260
            visiblePanes: SettingsControlValues.visiblePanes(root.searchText)
            visibleExtensions: root.visibleExtensions
            selectedSelection: root.selectionID
            searchText: root.searchText
            onSelect: selectionID => { if (root.adapter) root.adapter.select(selectionID) }
            onSearchTextEdited: text => { if (root.adapter) root.adapter.setSearchText(text) }
        }

        Item {
            SplitView.fillWidth: true

            Rectangle {
                anchors.fill: parent
                color: SettingsTheme.alternateBase
            }

            SettingsSymbolButton {
                id: backButton
                x: 10
                y: 8
                z: 1
                implicitWidth: 26
                implicitHeight: 26
                enabled: root.isBackEnabled
                symbol: "chevron.left"
                symbolSize: 14
                help: "Back"
                onClicked: if (root.adapter) root.adapter.back()
            }

            // A page of its own for every pane and every extension: no page keeps another's state.
            Loader {
                id: generalLoader
                anchors.fill: parent
                active: root.detailPane === "general"
                sourceComponent: GeneralSettingsPane {}
            }

            Binding {
                target: generalLoader.item
                property: "pane"
                when: generalLoader.item !== null
                value: root.adapter ? root.adapter.general : null
            }

            Loader {
                id: calculatorLoader
                anchors.fill: parent
                active: root.detailPane === "calculator"
                sourceComponent: CalculatorSettingsPane {}
            }

            Binding {
                target: calculatorLoader.item
                property: "pane"
                when: calculatorLoader.item !== null
                value: root.adapter ? root.adapter.calculator : null
            }

            Loader {
                id: confettiLoader
                anchors.fill: parent
                active: root.detailPane === "confetti"
                sourceComponent: ConfettiSettingsPane {}
            }

            Binding {
                target: confettiLoader.item
                property: "pane"
                when: confettiLoader.item !== null
                value: root.adapter ? root.adapter.confetti : null
            }

            // The feature panes.
            Loader {
                id: calendarLoader
                anchors.fill: parent
                active: root.detailPane === "calendar"
                sourceComponent: CalendarSettingsPane {}
            }

            Binding {
                target: calendarLoader.item
                property: "pane"
                when: calendarLoader.item !== null
                value: root.adapter ? root.adapter.calendar : null
            }

            Loader {
                id: clipboardLoader
                anchors.fill: parent
                active: root.detailPane === "clipboard"
                sourceComponent: ClipboardHistorySettingsPane {}
            }

            Binding {
                target: clipboardLoader.item
                property: "pane"
                when: clipboardLoader.item !== null
                value: root.adapter ? root.adapter.clipboard : null
            }

            Loader {
                id: hotCornersLoader
                anchors.fill: parent
                active: root.detailPane === "hotCorners"
                sourceComponent: HotCornersSettingsPane {}
            }

            Binding {
                target: hotCornersLoader.item
                property: "pane"
                when: hotCornersLoader.item !== null
                value: root.adapter ? root.adapter.hotCorners : null
            }

            Loader {
                id: audioLoader
                anchors.fill: parent
                active: root.detailPane === "media"
                sourceComponent: AudioSettingsPane {}
            }

            Binding {
                target: audioLoader.item
                property: "pane"
                when: audioLoader.item !== null
                value: root.adapter ? root.adapter.audio : null
            }

            Loader {
                id: fileSearchLoader
                anchors.fill: parent
                active: root.detailPane === "fileSearch"
                sourceComponent: FileSearchSettingsPane {}
            }

            Binding {
                target: fileSearchLoader.item
                property: "pane"
                when: fileSearchLoader.item !== null
                value: root.adapter ? root.adapter.fileSearch : null
            }

            // Built afresh whenever the selected extension changes, so one extension's
            // page never shows another's scroll position or half-typed text.
            Loader {
                id: extensionLoader

                property string extensionID: root.detailExtensionID

                anchors.fill: parent
                active: root.detailPane === "storeExtension"
                sourceComponent: extensionPage
                onExtensionIDChanged: {
                    sourceComponent = null
                    sourceComponent = extensionPage
                }
            }

            Component {
                id: extensionPage

                StoreExtensionSettingsView {}
            }

            Binding {
                target: extensionLoader.item
                property: "page"
                when: extensionLoader.item !== null
                value: root.adapter ? root.adapter.extensionPage : null
            }
        }
    }

    SettingsConfirmationDialog {
        title: root.removalTitle
        message: "This removes the imported commands and generated Kestrovane files for this extension."
        confirmTitle: "Uninstall Extension"
        isPresented: root.isConfirmingRemoval
        onConfirmed: if (root.adapter) root.adapter.confirmRemoval()
        onFinished: if (root.adapter) root.adapter.cancelRemoval()
    }
}
