import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The glass container of the search header, or of the camera preview in its place:
// rounded by the search surface, its shadow tightening as the header morphs into the
// loading capsule, the top loading line while a scope loads. Dragging it moves the panel.
Item {
    id: root

    required property LauncherScenePublication scene
    required property real loadingMorphProgress

    readonly property launcherSearchHeaderValue header: scene.views.header
    readonly property bool isCameraPresented: scene.views.stack.isCameraPresented
    readonly property primaryShadowValue shadow: LauncherSceneRules.primaryShadow(loadingMorphProgress, isCameraPresented)

    LauncherGlassSurface {
        anchors.fill: parent
        anchors.margins: -chromeMargin
        cornerRadius: root.header.cornerRadius
        scrimTopOpacity: 0.98
        scrimBottomOpacity: 0.36
        shadowColor: root.shadow.color
        shadowRadius: root.shadow.radius
        shadowY: root.shadow.offsetY
    }

    DragHandler {
        target: null
        onActiveChanged: {
            if (active)
                root.Window.window.startSystemMove()
        }
    }

    LauncherSearchHeaderView {
        anchors.fill: parent
        visible: opacity > 0
        opacity: root.isCameraPresented ? 0 : 1
        Behavior on opacity {
            NumberAnimation {
                duration: root.isCameraPresented ? 100 : 140
            }
        }
        scene: root.scene
        loadingMorphProgress: root.loadingMorphProgress
    }

    LauncherSceneContentLoader {
        anchors.fill: parent
        scene: root.scene
        file: root.isCameraPresented && root.scene.camera !== null ? "LauncherSceneCameraContent.qml" : ""
    }

    LauncherTopLoadingGlow {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 3.5
        opacity: root.header.showsTopLoadingGlow ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation {
                duration: 180
                easing.type: Easing.OutQuad
            }
        }
    }
}
