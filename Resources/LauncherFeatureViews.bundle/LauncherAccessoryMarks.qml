import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// What a result row's accessories show before their text: the copy glyph of a selected
// clipboard row or else the symbol, and the text on a badge.
Row {
    id: root

    property launcherAccessoryValue accessory

    spacing: 7

    ClipboardCopyAccessoryIcon {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.accessory.isCopyGlyph
        systemImage: root.accessory.symbol
    }
    Symbol {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.accessory.symbol !== "" && !root.accessory.isCopyGlyph
        name: root.accessory.symbol
        color: LauncherPalette.secondary
        pixelSize: 13
    }
    AccessoryBadge {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.accessory.text !== "" && root.accessory.isBadge
        text: root.accessory.text
        tint: root.accessory.tint
    }
}
