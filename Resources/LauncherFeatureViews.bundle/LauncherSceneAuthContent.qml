import QtQuick
import Kestrovane.Launcher

// The account panel of a command that needs signing in; its buttons go to the launcher.
LauncherCommandAuthView {
    id: root

    required property LauncherScenePublication scene

    objectName: "accountPanel"
    panel: scene.authPanel.panel
    didRevealKestrovane: scene.authPanel.didRevealKestrovane
    isSecondaryFocused: scene.authPanel.isSecondaryFocused
    onSubmit: root.scene.actions.submitAuth()
    onSecondary: root.scene.actions.executeAuthSecondary()
    Component.onCompleted: scene.authPanel.shown()
}
