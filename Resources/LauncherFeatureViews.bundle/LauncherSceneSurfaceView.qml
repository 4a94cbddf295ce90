import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The scene's surface: the surface content, with the loading morph sprung towards
// the scene's target and written back every frame. Focus lives in the publication;
// the fields mirror it.
Item {
    id: root

    required property LauncherScenePublication scene

    LauncherSpring {
        id: loadingMorph
        target: root.scene.sceneState.loadingMorphTarget
        response: 0.21
        dampingFraction: 0.82
        onValueChanged: root.scene.loadingMorphProgress = value
    }

    LauncherSceneSurfaceContentView {
        anchors.fill: parent
        scene: root.scene
        loadingMorphProgress: loadingMorph.value
    }
}
