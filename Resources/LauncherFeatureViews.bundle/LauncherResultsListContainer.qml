import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The command list, or inside a scope with a previewed command the list at 308
// points, a hairline and the inline preview of the selected command's document.
Item {
    id: root

    required property LauncherScenePublication scene

    readonly property launcherResultSurfaceValue result: scene.views.result
    readonly property bool showsPreview: result.showsPreview

    LauncherCommandListView {
        id: list
        objectName: "commandList"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.showsPreview ? 308 : root.width
        controller: root.scene.commandList
    }

    Rectangle {
        id: divider
        visible: root.showsPreview
        x: list.width
        y: 8
        width: 1
        height: root.height - 16
        color: LauncherPalette.primary
        opacity: 0.1
    }

    LauncherSceneContentLoader {
        x: list.width + 1
        width: root.width - x
        height: root.height
        scene: root.scene
        file: root.showsPreview ? "LauncherSceneInlinePreviewContent.qml" : ""
    }
}
