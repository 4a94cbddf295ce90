import QtQuick
import Kestrovane.Launcher

// Loads the scene content document named by `file` (none while empty) and hands it the
// scene. Loaded by name rather than by type, a document and the Qt Quick Controls it
// imports load when it is first shown instead of with the panel.
Loader {
    id: root

    required property LauncherScenePublication scene
    property string file

    function load() {
        if (file.length === 0) {
            source = "";
        } else {
            setSource(file, {
                          "scene": root.scene
                      });
        }
    }

    // Also runs for the first file the binding gives.
    onFileChanged: load()
}
