import QtQuick
import Kestrovane.Toolkit

// The filled, hairline-bordered rounded rectangle behind a form row's text fields
// and dropdown label.
Rectangle {
    property real borderOpacity: 0.12

    color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b,
                          borderOpacity)
}
