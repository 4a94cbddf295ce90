import QtQuick
import Kestrovane.Settings
import Kestrovane.Toolkit

// A page header's large tile: the pane's gradient and rim with `systemImage` in white.
Item {
    id: root

    // A pane's style, as SettingsControlValues.pane gives it.
    property settingsSidebarPaneRow pane
    property string systemImage

    width: 58
    height: 58

    SettingsTile {
        x: -shadowMargin
        y: -shadowMargin
        width: root.width + 2 * shadowMargin
        height: root.height + 2 * shadowMargin
        gradientLight: root.pane.gradientLight
        gradientMiddle: root.pane.gradientMiddle
        gradientDark: root.pane.gradientDark
        accentColor: root.pane.accentColor
        cornerRadius: 16
        borderWidth: 1
        shadowOpacity: 0.2
        shadowRadius: 10
        shadowOffsetY: 3
    }

    Symbol {
        anchors.centerIn: parent
        width: 44
        height: 44
        name: root.systemImage
        pixelSize: 31
        color: Qt.rgba(1, 1, 1, 0.95)
        shadow.color: Qt.rgba(0, 0, 0, 0.25)
        shadow.radius: 2
        shadow.y: 1
    }
}
