import QtQuick
import QtQuick.Controls
import Kestrovane.Settings
import Kestrovane.Toolkit

// The closed dropdown of the settings: its label (an optional application icon, the
// title and the up-down chevron) on the control fill, and the menu it opens under
// itself. The children are the menu's items; `currentIndex` is the entry the menu
// starts on. Space, Return, Enter and the arrow keys open it; in the menu the arrows
// move, Return chooses and Escape closes it.
AbstractButton {
    id: root

    property string title
    property string iconPath
    property int currentIndex: -1
    default property alias menuContent: menu.contentData
    readonly property alias menu: menu

    // Opens the menu with the keyboard on the current entry; when it closes the keyboard
    // is back on the button, ringed if it came from the keyboard.
    function openMenu() {
        menu.returnFocusReason = root.visualFocus ? Qt.TabFocusReason : Qt.MouseFocusReason
        menu.popup(root, 0, root.height + 2)
        menu.currentIndex = root.currentIndex
    }

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 28
    Accessible.role: Accessible.ComboBox
    Accessible.name: title
    onClicked: openMenu()
    Keys.onReturnPressed: openMenu()
    Keys.onEnterPressed: openMenu()
    Keys.onUpPressed: openMenu()
    Keys.onDownPressed: openMenu()

    contentItem: SettingsDropdownLabel {
        title: root.title
        iconPath: root.iconPath
    }
    leftPadding: 6
    rightPadding: 6

    background: Rectangle {
        radius: 7
        opacity: root.enabled ? 1 : 0.6
        color: root.down || menu.visible ? SettingsTheme.controlPressedFill
             : root.hovered ? SettingsTheme.controlHoverFill : SettingsTheme.controlFill
        border.width: 1
        border.color: SettingsTheme.controlBorder

        FocusRing {
            shown: root.visualFocus
            controlRadius: parent.radius
            border.color: SettingsTheme.focusRing
        }
    }

    Menu {
        id: menu

        property int returnFocusReason: Qt.MouseFocusReason

        onClosed: root.forceActiveFocus(returnFocusReason)

        font: SettingsTheme.dropdownFont
        palette.window: SettingsTheme.base
        palette.base: SettingsTheme.base
        palette.windowText: SettingsTheme.windowText
        palette.text: SettingsTheme.windowText
        palette.buttonText: SettingsTheme.windowText
        palette.highlight: SettingsTheme.highlight
        palette.highlightedText: SettingsTheme.highlightedText
        palette.light: SettingsTheme.light
        palette.mid: SettingsTheme.mid
        palette.dark: SettingsTheme.dark
        palette.shadow: Qt.rgba(0, 0, 0, 0.5)
    }
}
