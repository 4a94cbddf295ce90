import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The large glass card at the bottom of the stack: the destination's content, a
// catcher that closes an open menu, and the footer in front.
Item {
    id: root

    required property LauncherScenePublication scene

    readonly property launcherResultSurfaceValue result: scene.views.result
    // The card's height: what the stack leaves below the surfaces above it.
    readonly property real surfaceHeight: result.footerHeight

    LauncherGlassSurface {
        anchors.fill: parent
        anchors.margins: -chromeMargin
        cornerRadius: 24
        usesSupportingBackground: true
        shadowColor: LauncherVisualTokens.surfaceShadow
        shadowRadius: 24
        shadowY: 12
    }

    LauncherSceneResultContentView {
        anchors.fill: parent
        scene: root.scene
        coordinateSpace: root
        rowsBottom: footer.capsulesTop
    }

    MouseArea {
        objectName: "dismissOverlay"
        anchors.fill: parent
        z: 2
        visible: root.result.showsDismissOverlay
        onClicked: root.scene.actions.closeAll()
    }

    LauncherSceneFooterView {
        id: footer
        anchors.fill: parent
        z: 3
        scene: root.scene
        coordinateSpace: root
    }
}
