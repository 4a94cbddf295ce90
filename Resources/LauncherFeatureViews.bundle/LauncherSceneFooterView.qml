import QtQuick
import Kestrovane.Launcher

// The footer: the system menu's capsule at the leading end, the actions capsule that
// opens into the action palette at the trailing end.
LauncherFooterOverlay {
    id: root

    required property LauncherScenePublication scene

    readonly property launcherFooterViewValue footer: scene.views.footer
    // Where the closed capsules begin; the list draws no row below it.
    readonly property real capsulesTop: LauncherSceneRules.footerCapsulesTop(height, systemMenu.closedHeight,
                                                                             actionsMenu.collapsedHeight)

    onRowFrameChanged: frame => scene.reportFooterFrame(frame.x, frame.y, frame.width, frame.height)

    leading: MorphingSystemMenu {
        id: systemMenu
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
        expandedMenuFile: "LauncherSceneActionPalette.qml"
    }
}
