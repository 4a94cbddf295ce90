import QtQuick
import Kestrovane.Launcher

// The footer's open action palette; it runs the action opened in it.
ActionPaletteView {
    id: root

    required property LauncherScenePublication scene
    readonly property launcherFooterViewValue footer: scene.views.footer
    // The camera shows the palette in its own footer, which then owns the palette's focus.
    readonly property bool isCameraPresented: scene.views.stack.isCameraPresented

    objectName: "actionPalette"
    palette: footer.palette
    // Only an open palette owns the focus; the closing one fades out without it.
    focusController: isCameraPresented || !footer.isActionPaletteVisible ? null : scene.paletteFocus
    onOpen: actionID => root.scene.actions.executeAction(actionID)
    onQueryEdited: text => root.scene.actions.setActionQuery(text)
}
