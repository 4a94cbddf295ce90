import QtQuick
import Kestrovane.Toolkit

// A small indeterminate spinner in white, for the footer.
Item {
    id: indicator

    property real size: 16

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    LauncherRotatingActivityRing {
        anchors.fill: parent
        startColor: Qt.rgba(1, 1, 1, 0.82 * 0.25)
        endColor: Qt.rgba(1, 1, 1, 0.82)
    }
}
