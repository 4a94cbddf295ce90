import QtQuick
import Kestrovane.Settings

// The shape behind a sidebar row: the selection fill when the row is selected.
Rectangle {
    property bool isSelected

    radius: 10
    color: isSelected ? SettingsTheme.selectionFill : "transparent"
}
