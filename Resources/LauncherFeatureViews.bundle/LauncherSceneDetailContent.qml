import QtQuick
import Kestrovane.Launcher

// A presented detail document; its actions run through the palette's actions.
LauncherCommandDetailView {
    id: root

    required property LauncherScenePublication scene

    document: scene.views.result.detailDocument
    onActionTriggered: actionID => root.scene.actions.executeAction(actionID)
}
