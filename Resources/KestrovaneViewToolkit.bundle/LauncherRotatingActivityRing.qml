import QtQuick
import Kestrovane.Toolkit

// The activity ring turning once every 1.4 seconds while it is shown; in a hidden
// window it stands still, so the animation driver has nothing to tick.
LauncherActivityRing {
    id: ring

    property bool isRotating: false

    // A ring made inside a hidden part of the panel waits until that part is shown.
    Component.onCompleted: isRotating = visible
    Component.onDestruction: isRotating = false
    onVisibleChanged: isRotating = visible

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1400
        loops: Animation.Infinite
        running: ring.isRotating && ring.Window.visibility !== Window.Hidden
    }
}
