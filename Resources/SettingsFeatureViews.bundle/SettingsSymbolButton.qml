import QtQuick
import QtQuick.Controls
import Kestrovane.Settings
import Kestrovane.Toolkit

// A borderless button showing one symbol, named for assistive technology and in its
// tooltip by `help`: shaded while hovered, ringed while the keyboard is on it. Space,
// Return and Enter press it.
AbstractButton {
    id: root

    property string symbol
    property string help
    property color tint: SettingsTheme.windowText
    property real symbolSize: 13

    implicitWidth: 24
    implicitHeight: 24
    Accessible.name: help
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    contentItem: Symbol {
        name: root.symbol
        pixelSize: root.symbolSize
        color: root.enabled ? root.tint : SettingsTheme.secondaryText
        opacity: root.enabled ? 1 : 0.6
    }

    background: Rectangle {
        radius: 6
        color: root.down ? SettingsTheme.controlPressedFill : root.hovered ? SettingsTheme.controlHoverFill
                                                                           : "transparent"

        FocusRing {
            shown: root.visualFocus
            controlRadius: parent.radius
            border.color: SettingsTheme.focusRing
        }
    }

    SettingsToolTip {
        visible: root.help.length > 0 && (root.hovered || root.visualFocus)
        text: root.help
    }
}
