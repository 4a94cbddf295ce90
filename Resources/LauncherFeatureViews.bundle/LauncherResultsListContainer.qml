import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The command list, or inside a scope with a previewed command the list at 308
// points, a hairline and the inline preview of the selected command's document.
Item {
    id: root

    required property LauncherScenePublication scene
    // Where the list measures its frame.
    property Item coordinateSpace
    // How far down the list draws its rows.
    property real rowsBottom: height

    readonly property launcherResultSurfaceValue result: scene.views.result
    readonly property bool showsPreview: result.showsPreview

    // The rows scroll beneath the footer's clearance but are never drawn under its
    // capsules, where no backdrop could hide them on every renderer.
    Item {
        width: list.width
        height: Math.min(root.height, root.rowsBottom)
        clip: true

        LauncherCommandListView {
            id: list
            objectName: "commandList"
            width: root.showsPreview ? 308 : root.width
            height: root.height
            controller: root.scene.commandList
            coordinateSpace: root.coordinateSpace
        }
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
