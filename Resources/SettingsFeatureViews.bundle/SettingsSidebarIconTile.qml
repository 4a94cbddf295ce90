import QtQuick
import Kestrovane.Settings
import Kestrovane.Toolkit

// A pane's small tile in the sidebar; the selected row's casts the stronger shadow.
Item {
    id: root

    property settingsSidebarPaneRow pane
    property bool isSelected

    width: 22
    height: 22

    SettingsTile {
        x: -shadowMargin
        y: -shadowMargin
        width: root.width + 2 * shadowMargin
        height: root.height + 2 * shadowMargin
        gradientLight: root.pane.gradientLight
        gradientMiddle: root.pane.gradientMiddle
        gradientDark: root.pane.gradientDark
        accentColor: root.pane.accentColor
        cornerRadius: 7
        borderWidth: 0.8
        shadowOpacity: root.isSelected ? 0.14 : 0.08
        shadowRadius: 3
        shadowOffsetY: 1
    }

    Symbol {
        anchors.centerIn: parent
        width: 16
        height: 16
        name: root.pane.systemImage
        pixelSize: 12
        color: Qt.rgba(1, 1, 1, 0.92)
    }
}
