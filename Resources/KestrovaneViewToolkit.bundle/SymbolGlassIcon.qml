import QtQuick
import Kestrovane.Toolkit

// A white symbol on a glass tile in the icon's tint.
Item {
    id: root

    property commandIconKindValue icon

    implicitWidth: icon.tileSize
    implicitHeight: icon.tileSize

    IconTile {
        anchors.fill: parent
        anchors.margins: -shadowMargin
        style: root.icon.tile
        cornerRadius: root.icon.cornerRadius
    }

    // Fills the tile so the symbol's shadow has room around it.
    Symbol {
        anchors.fill: parent
        name: root.icon.systemImage
        color: "white"
        pixelSize: Math.round(root.icon.symbolSize)
        shadow: root.icon.symbolShadow
    }
}
