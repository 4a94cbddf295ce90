import QtQuick
import Kestrovane.Toolkit

// The arrow between a paired answer's panes, with a hairline above and below.
Column {
    spacing: 11

    readonly property real lineHeight: Math.max(0, (height - arrow.height - 2 * spacing) / 2)

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 1
        height: parent.lineHeight
        color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.12)
    }
    Item {
        id: arrow
        anchors.horizontalCenter: parent.horizontalCenter
        width: 22
        height: 18

        Symbol {
            anchors.centerIn: parent
            name: "arrow.right"
            color: LauncherPalette.primary
            pixelSize: 15
        }
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 1
        height: parent.lineHeight
        color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.12)
    }
}
