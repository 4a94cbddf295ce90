import QtQuick
import Kestrovane.Toolkit

// A calendar item's icon: its symbol on the purple tile, the same size everywhere.
Item {
    id: root

    property commandIconKindValue icon

    implicitWidth: 28
    implicitHeight: 28

    IconTile {
        anchors.fill: parent
        anchors.margins: -shadowMargin
        style: root.icon.tile
        cornerRadius: 7
    }

    Symbol {
        anchors.centerIn: parent
        name: root.icon.systemImage
        color: "white"
        pixelSize: 15
    }
}
