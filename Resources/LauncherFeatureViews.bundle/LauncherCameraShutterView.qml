import QtQuick
import Kestrovane.Launcher

// The iris over the starting preview: closed until the first frame, then opening
// over 0.32 s; the aperture grows with the square of the progress, so it starts
// slowly and speeds up. Losing `isOpening` snaps it closed.
Item {
    id: root

    property bool isOpening: false
    property real progress: 0

    function follow() {
        opening.stop()
        root.progress = 0
        if (root.isOpening)
            opening.start()
    }

    onIsOpeningChanged: follow()
    Component.onCompleted: follow()

    SequentialAnimation {
        id: opening

        // One closed frame first, then the opening.
        PauseAnimation { duration: 16 }
        NumberAnimation {
            target: root
            property: "progress"
            from: 0
            to: 1
            duration: 320
            easing.type: Easing.Linear
        }
    }

    LauncherCameraShutterShape {
        anchors.fill: parent
        progress: root.progress
    }
}
