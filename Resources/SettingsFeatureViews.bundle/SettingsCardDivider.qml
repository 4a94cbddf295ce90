import QtQuick
import Kestrovane.Settings

// The line between two rows of a card, inset from the leading edge.
Item {
    id: root

    property real inset: 16

    width: parent ? parent.width : 0
    height: 1

    Rectangle {
        x: root.inset
        width: parent.width - root.inset
        height: 1
        color: SettingsTheme.cardBorder
    }
}
