import QtQuick
import Kestrovane.Toolkit

// The filled, hairline-bordered rounded rectangle behind a form row's controls, with
// a ring in the accent colour around it while its control has the keyboard focus.
Rectangle {
    id: root

    property real borderOpacity: 0.12
    property real fillOpacity: 0.08
    property bool hasFocus: false

    color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, fillOpacity)
    border.width: 1
    border.color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b,
                          borderOpacity)

    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: root.radius + 3
        visible: root.hasFocus
        color: "transparent"
        border.width: 2
        border.color: Qt.rgba(LauncherPalette.accent.r, LauncherPalette.accent.g, LauncherPalette.accent.b, 0.8)
    }
}
