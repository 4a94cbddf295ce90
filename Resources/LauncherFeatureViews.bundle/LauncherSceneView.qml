import QtQuick
import Kestrovane.Launcher

// The launcher panel's root: the scene surface over the scene's publication. It
// draws nothing itself.
Item {
    id: root

    required property LauncherScenePublication scene
    // The program's directory, for views that need the host's files.
    property string hostApplicationPath

    implicitWidth: 690
    implicitHeight: 545

    LauncherSceneSurfaceView {
        anchors.fill: parent
        scene: root.scene
    }
}
