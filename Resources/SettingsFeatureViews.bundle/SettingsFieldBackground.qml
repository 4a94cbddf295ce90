import QtQuick
import Kestrovane.Settings
import Kestrovane.Toolkit

// The shape behind a text field of the settings: the field fill inside a hairline, and
// the focus ring while the field takes the typing.
Rectangle {
    property bool hasFocus

    implicitHeight: 28
    radius: 9
    color: SettingsTheme.fieldFill
    border.width: 1
    border.color: SettingsTheme.controlBorder

    FocusRing {
        shown: parent.hasFocus
        controlRadius: parent.radius
        border.color: SettingsTheme.focusRing
    }
}
