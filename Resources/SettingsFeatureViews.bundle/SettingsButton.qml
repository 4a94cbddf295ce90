import QtQuick
import QtQuick.Controls
import Kestrovane.Settings
import Kestrovane.Toolkit

// The settings' push button, one height and weight everywhere: bordered on the card's
// control fill, or borderless (text only, shaded while hovered); red text for a
// destructive step. Space, Return and Enter press it; the keyboard's focus shows as a ring.
Button {
    id: root

    property bool isBorderless: false
    property bool isDestructive: false
    // The tooltip, when the title alone does not say enough.
    property string help
    // Drawn in the accent colour: the button is waiting for the user (a shortcut being recorded).
    property bool isEmphasized: false

    implicitHeight: 28
    implicitWidth: Math.max(isBorderless ? 0 : 72, implicitContentWidth + leftPadding + rightPadding)
    leftPadding: isBorderless ? 8 : 14
    rightPadding: isBorderless ? 8 : 14
    topPadding: 0
    bottomPadding: 0
    font: SettingsTheme.controlFont
    Accessible.name: text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    contentItem: Text {
        text: root.text
        font: root.font
        color: !root.enabled ? SettingsTheme.secondaryText
             : root.isDestructive ? SettingsTheme.errorText : SettingsTheme.windowText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
    }

    background: Rectangle {
        implicitHeight: 28
        radius: 7
        opacity: root.enabled ? 1 : 0.6
        color: root.down ? SettingsTheme.controlPressedFill
             : root.hovered ? SettingsTheme.controlHoverFill
             : root.isBorderless ? "transparent" : SettingsTheme.controlFill
        border.width: root.isBorderless ? 0 : root.isEmphasized ? 2 : 1
        border.color: root.isEmphasized ? SettingsTheme.highlight : SettingsTheme.controlBorder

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
