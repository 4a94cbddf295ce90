import QtQuick
import Kestrovane.Toolkit

// A white symbol on a glass tile in the icon's tint.
Item {
    id: root

    // The command icon's properties ("systemImage", "tile", "tileSize", "cornerRadius", "symbolSize",
    // "symbolShadow").
    property var icon: ({})

    implicitWidth: icon.tileSize ?? 28
    implicitHeight: icon.tileSize ?? 28

    IconTile {
        anchors.fill: parent
        anchors.margins: -shadowMargin
        style: root.icon.tile ?? ({})
        cornerRadius: root.icon.cornerRadius ?? 0
    }

    // Fills the tile so the symbol's shadow has room around it.
    Symbol {
        anchors.fill: parent
        name: root.icon.systemImage ?? ""
        color: "white"
        pixelSize: Math.round(root.icon.symbolSize ?? 15)
        shadow: root.icon.symbolShadow ?? ({})
    }
}
