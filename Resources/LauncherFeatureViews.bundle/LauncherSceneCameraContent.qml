import QtQuick
import Kestrovane.Launcher

// The camera in the search header's place, with its own footer and palette.
LauncherCameraSurfaceView {
    id: root

    required property LauncherScenePublication scene
    readonly property launcherCameraSurfaceValue surface: scene.views.camera

    objectName: "cameraSurface"
    camera: scene.camera.state
    frame: scene.camera.frame
    command: surface.command
    palette: surface.palette
    paletteVisible: surface.isPaletteVisible
    paletteFocusController: scene.paletteFocus
    onExecuteAction: actionID => root.scene.actions.executeCameraAction(actionID)
    onOpenActions: root.scene.actions.openCameraActions()
    onNavigateBack: root.scene.actions.navigateBackFromCamera()
    onPaletteActionOpened: actionID => root.scene.actions.executeAction(actionID)
    onPaletteQueryEdited: text => root.scene.actions.setActionQuery(text)
}
