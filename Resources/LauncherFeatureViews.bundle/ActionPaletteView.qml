import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The floating card of secondary actions: optional context title, the action list, a
// hairline and the search field, on a radius-18 glass card ("actions-menu-surface").
// Its width, rows and list height come from the palette's properties; clicks and
// edits go out as signals.
Item {
    id: root

    property actionPaletteValue palette
    readonly property string glassID: "actions-menu-surface"
    // The card's ActionPaletteFocusController; null draws the card without taking focus.
    property var focusController: null
    readonly property alias searchField: search

    signal open(string actionID)
    signal queryEdited(string text)

    function followFocusController() {
        if (!focusController)
            return
        if (focusController.searchWantsFocus)
            search.takeFocus()
        else
            search.releaseFocus()
    }

    // The controller this card is registered with as a focus owner. A closed card that
    // still fades out must not stay registered, or it would be handed the focus back.
    property var registeredFocusController: null

    function registerWith(controller) {
        if (registeredFocusController === controller)
            return
        registeredFocusController?.cardRemoved()
        registeredFocusController = controller
        controller?.cardShown()
        // The state may have changed before the Connections below followed the new controller.
        followFocusController()
    }

    onFocusControllerChanged: registerWith(focusController)
    Component.onCompleted: registerWith(focusController)
    Component.onDestruction: registerWith(null)

    Connections {
        target: root.focusController

        function onStateChanged() {
            root.followFocusController()
        }
    }

    implicitWidth: palette.width
    implicitHeight: card.implicitHeight

    // For assistive technologies: a menu named after its context title.
    Accessible.role: Accessible.PopupMenu
    Accessible.name: root.palette.contextTitle ?? ""

    LauncherMenuGlassChrome {
        anchors.fill: card
        anchors.margins: -chromeMargin
        cornerRadius: 18
        shadowColor: LauncherVisualTokens.menuShadow
        shadowRadius: 12
        shadowY: 5
    }

    Column {
        id: card
        width: root.width

        Text {
            visible: root.palette.contextTitle !== ""
            width: parent.width
            leftPadding: 14
            rightPadding: 14
            topPadding: 12
            bottomPadding: 6
            text: root.palette.contextTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: LauncherVisualTokens.actionPaletteFont
            color: LauncherPalette.secondary
        }

        ActionPaletteListView {
            width: parent.width
            height: root.palette.listHeight
            rows: root.palette.rows
            selectedActionID: root.palette.selectedActionID
            followsSelection: root.focusController ? root.focusController.isOpenTransitionSettled : true
            onOpen: actionID => root.open(actionID)
        }

        SubtleMenuDivider {
            width: parent.width
        }

        ActionPaletteSearchField {
            id: search
            width: parent.width
            query: root.palette.query
            onEdited: text => root.queryEdited(text)
            onHasFocusChanged: root.focusController?.setSearchFocused(hasFocus)
        }
    }
}
