import QtQuick
import Kestrovane.Settings

// The line between two rows of a card, inset from the leading edge.
Item {
    width: parent ? parent.width : 0
    height: 1

    Rectangle {
        x: 16
        width: parent.width - 16
        height: 1
        color: SettingsTheme.cardBorder
    }
}
