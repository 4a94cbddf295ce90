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
    // The show-results button and the suggestions are made when first present and then
    // kept, so they can leave on their slot's spring.
    showResultsButton: LauncherSceneContentLoader {
        scene: root.scene
        file: root.stack.showsResultsButton || item !== null ? "LauncherShowResultsButton.qml" : ""
    }
    mediaSurface: LauncherSceneContentLoader {
        scene: root.scene
        file: root.stack.showsMedia || item !== null ? "LauncherSceneMediaSuggestionView.qml" : ""
    }
    contextSurface: LauncherSceneContentLoader {
        scene: root.scene
        file: root.stack.showsContext || item !== null ? "LauncherSceneContextSuggestionView.qml" : ""
    }
    resultSurface: LauncherResultSurfaceView {
        scene: root.scene
    }
}
