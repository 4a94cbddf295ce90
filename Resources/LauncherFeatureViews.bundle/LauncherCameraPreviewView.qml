import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The newest camera frame filling the surface, cropped to it and flipped when
// mirrored; a dark ground with a spinner until the first frame arrives.
Item {
    id: root

    // A frame of the camera publication; undefined before the first.
    property var frame
    property bool isMirrored: true

    Rectangle {
        anchors.fill: parent
        visible: preview.frame === undefined || preview.frame === null
        color: Qt.rgba(0.08, 0.08, 0.08, 1)

        LauncherCircularProgressIndicator {
            anchors.centerIn: parent
        }
    }

    LauncherCameraPreviewItem {
        id: preview
        anchors.fill: parent
        frame: root.frame
        mirrored: root.isMirrored
        Accessible.ignored: true
    }
}
