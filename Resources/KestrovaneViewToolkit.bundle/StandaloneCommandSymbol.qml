import QtQuick
import Kestrovane.Toolkit

// A symbol in the icon's tint without a tile.
Item {
    id: root

    // The command icon's properties ("systemImage", "color", "symbolSize").
    property var icon: ({})

    implicitWidth: 28
    implicitHeight: 28

    Symbol {
        anchors.centerIn: parent
        name: root.icon.systemImage ?? ""
        color: root.icon.color ?? LauncherPalette.secondary
        pixelSize: Math.round(root.icon.symbolSize ?? 20)
    }
}
