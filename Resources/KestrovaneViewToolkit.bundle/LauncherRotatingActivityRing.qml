import QtQuick
import Kestrovane.Toolkit

// The activity ring turning once every 1.4 seconds while it is shown.
LauncherActivityRing {
    id: ring

    property bool isRotating: false

    Component.onCompleted: isRotating = true
    Component.onDestruction: isRotating = false
    onVisibleChanged: isRotating = visible

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1400
        loops: Animation.Infinite
        running: ring.isRotating
    }
}
