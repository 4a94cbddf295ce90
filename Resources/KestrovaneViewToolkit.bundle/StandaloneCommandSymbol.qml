import QtQuick
import Kestrovane.Toolkit

// A symbol in the icon's tint without a tile.
Item {
    id: root

    property commandIconKindValue icon

    implicitWidth: 28
    implicitHeight: 28

    Symbol {
        anchors.centerIn: parent
        name: root.icon.systemImage
        color: root.icon.color
        pixelSize: Math.round(root.icon.symbolSize)
    }
}
