import QtQuick
import Kestrovane.Launcher

// The footer: the system menu's capsule at the leading end, the actions capsule that
// opens into the action palette at the trailing end.
LauncherFooterOverlay {
    id: root

    required property LauncherScenePublication scene

    readonly property launcherFooterViewValue footer: scene.views.footer
    // The camera shows the palette in its own footer, which then owns the palette's focus.
    readonly property bool isCameraPresented: scene.views.stack.isCameraPresented

    onRowFrameChanged: frame => scene.reportFooterFrame(frame.x, frame.y, frame.width, frame.height)

    leading: MorphingSystemMenu {
        objectName: "systemMenu"
        x: 12
        maximumWidth: LauncherSceneRules.footerLeadingWidth(root.width, actionsMenu.collapsedWidth)
        anchors.bottom: parent?.bottom
        anchors.bottomMargin: 10
        menu: root.footer.systemMenu
        onPressed: root.scene.actions.pressSystemMenu()
        onCloseRequested: root.scene.actions.closeSystem()
        onRowSelected: actionID => root.scene.actions.selectSystemAction(actionID)
        onRowOpened: actionID => root.scene.actions.openSystemAction(actionID)
    }

    trailing: MorphingActionsMenu {
        id: actionsMenu
        objectName: "actionsMenu"
        anchors.right: parent?.right
        anchors.bottom: parent?.bottom
        scene: root.scene
        // The menu's Loader makes the palette, and Qt 6.4's Loader cannot create bound
        // components, so it reaches `root` unqualified.
        // qmllint disable unqualified
        expandedMenu: Component {
            ActionPaletteView {
                objectName: "actionPalette"
                palette: root.footer.palette
                // Only an open palette owns the focus; the closing one fades out without it.
                focusController: root.isCameraPresented || !root.footer.isActionPaletteVisible ? null : root.scene.paletteFocus
                onOpen: actionID => root.scene.actions.executeAction(actionID)
                onQueryEdited: text => root.scene.actions.setActionQuery(text)
            }
        }
        // qmllint enable unqualified
    }
}
