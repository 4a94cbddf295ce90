import QtQuick
import Kestrovane.Launcher

// The five surfaces of the stack, each given what the scene publishes for it.
LauncherSurfaceStackView {
    id: root

    required property LauncherScenePublication scene
    required property real loadingMorphProgress

    stack: scene.views.stack
    morphProgress: loadingMorphProgress

    primarySurface: LauncherPrimarySurfaceView {
        scene: root.scene
        loadingMorphProgress: root.loadingMorphProgress
    }
    showResultsButton: LauncherShowResultsButton {
        scene: root.scene
    }
    mediaSurface: LauncherSceneMediaSuggestionView {
        scene: root.scene
    }
    contextSurface: LauncherSceneContextSuggestionView {
        scene: root.scene
    }
    resultSurface: LauncherResultSurfaceView {
        scene: root.scene
    }
}
