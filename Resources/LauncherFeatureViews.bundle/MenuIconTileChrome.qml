import QtQuick
import Kestrovane.Toolkit

// The 26-point glass tile behind a menu icon; brighter and tinted when selected.
Item {
    id: root

    property bool isSelected: false
    default property alias content: face.data

    implicitWidth: 26
    implicitHeight: 26

    Rectangle {
        // The tile's small drop shadow.
        anchors.fill: face
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: face.radius
        color: Qt.rgba(0, 0, 0, 0.1)
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 7
        color: Qt.rgba(1, 1, 1, root.isSelected ? 0.10 : 0.02)

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: root.isSelected
            color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.08)
        }
    }
}
