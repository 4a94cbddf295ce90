import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The divider line under the primary colour at 0.16.
Item {
    // The block view that loads it; a rule reads nothing of it.
    required property LauncherMarkdownBlockView host

    implicitHeight: 1

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.1)
    }
    Rectangle {
        anchors.fill: parent
        color: LauncherPalette.primary
        opacity: 0.16
    }
}
