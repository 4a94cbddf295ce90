import QtQuick
import Kestrovane.Launcher

// The inline preview of the selected command's document beside the list.
LauncherCommandInlinePreviewView {
    required property LauncherScenePublication scene

    document: scene.views.result.previewDocument
}
