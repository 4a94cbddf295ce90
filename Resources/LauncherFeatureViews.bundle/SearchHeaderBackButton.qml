import QtQuick
import Kestrovane.Launcher

// The search header's way back: up one level, with the query field focused again.
LauncherBackButton {
    required property LauncherScenePublication scene

    onClicked: {
        scene.actions.navigateBack()
        scene.actions.focusSearch(true)
    }
}
