import QtQuick

// Loads the view document named by `file` (none while empty) and hands it
// `initialProperties`. Loaded by name rather than by type, a document, the documents it
// uses and the modules it imports load when it is first shown instead of with the panel.
Loader {
    id: root

    property string file
    property var initialProperties: ({})
    // Set once every binding of the loader holds its first value, so that a document
    // named from the start is given its properties rather than their defaults.
    property bool isComplete: false

    function load() {
        if (file.length === 0) {
            source = "";
        } else {
            setSource(file, root.initialProperties);
        }
    }

    onFileChanged: {
        if (isComplete)
            load();
    }
    Component.onCompleted: {
        isComplete = true;
        load();
    }
}
