import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A separator's rule across the field column.
Rectangle {
    // The row that loads it; a rule reads nothing of it.
    required property LauncherCommandFormFieldRow host

    objectName: "formSeparator"
    implicitHeight: 1
    color: Qt.rgba(LauncherPalette.primary.r, LauncherPalette.primary.g, LauncherPalette.primary.b, 0.12)
}
