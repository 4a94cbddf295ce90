import QtQuick
import Kestrovane.Toolkit

// The hairline between groups of menu rows and between the action palette's parts.
Rectangle {
    implicitWidth: 100
    implicitHeight: 1
    color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.1)
    opacity: 0.42
}
