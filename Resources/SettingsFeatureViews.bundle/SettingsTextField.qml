import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// A text field of the settings, on the field fill, ringed while it takes the typing.
// No predictive text. A screen reader names it by its placeholder unless it is given a
// name of its own.
TextField {
    implicitHeight: 28
    leftPadding: 9
    rightPadding: 9
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    font: SettingsTheme.controlFont
    color: SettingsTheme.windowText
    placeholderTextColor: SettingsTheme.secondaryText
    selectionColor: SettingsTheme.highlight
    selectedTextColor: SettingsTheme.highlightedText
    inputMethodHints: Qt.ImhNoPredictiveText
    selectByMouse: true
    Accessible.name: placeholderText

    background: SettingsFieldBackground {
        hasFocus: parent.activeFocus
    }
}
