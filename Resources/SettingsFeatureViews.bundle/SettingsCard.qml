import QtQuick
import Kestrovane.Settings

// A card of settings rows: the rows stacked without gaps on the card's fill, inside a
// one-point border. The rows bring their own insets.
Item {
    id: root

    default property alias content: rows.data

    implicitHeight: rows.implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: SettingsTheme.cardFill
        border.color: SettingsTheme.cardBorder
        border.width: 1
    }

    Column {
        id: rows
        width: root.width
    }
}
