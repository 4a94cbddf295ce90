import QtQuick
import Kestrovane.Toolkit

// A menu icon: a symbol, or the system menu's button artwork, on the menu tile.
MenuIconTileChrome {
    id: root

    property string systemImage
    property bool usesCustomMenuButton: false

    SystemMenuButtonImage {
        anchors.centerIn: parent
        visible: root.usesCustomMenuButton
        size: 26
    }

    Symbol {
        anchors.centerIn: parent
        visible: !root.usesCustomMenuButton
        name: root.systemImage
        pixelSize: 13
        color: root.isSelected ? LauncherPalette.primary : LauncherPalette.secondary
    }
}
