import QtQuick
import Kestrovane.Launcher

// Loads the scene content document named by `file` (none while empty) and hands it the
// scene.
LauncherDocumentLoader {
    required property LauncherScenePublication scene

    initialProperties: ({
                            "scene": scene
                        })
}
