import QtQuick
import Kestrovane.Settings
import Kestrovane.Toolkit

// The shape behind a sidebar row: the selection fill when the row is selected, and the
// focus ring when the keyboard moves through the list on it.
Rectangle {
    property bool isSelected
    property bool showsFocus

    radius: 10
    color: isSelected ? SettingsTheme.selectionFill : "transparent"

    FocusRing {
        shown: parent.showsFocus
        controlRadius: parent.radius
        border.color: SettingsTheme.focusRing
    }
}
