import QtQuick
import Kestrovane.Toolkit

// The activity ring of a result row: turning, or still when the desktop asks to reduce motion.
Item {
    id: indicator

    property real size: 16

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Loader {
        anchors.fill: parent
        sourceComponent: LauncherViewEnvironment.reducesMotion ? stillRing : turningRing
    }

    Component {
        id: stillRing

        LauncherActivityRing {}
    }

    Component {
        id: turningRing

        LauncherRotatingActivityRing {}
    }
}
