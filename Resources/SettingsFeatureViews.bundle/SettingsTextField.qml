import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// A text field inside a settings row, on the settings' field fill. No predictive text.
TextField {
    font: SettingsTheme.controlFont
    color: SettingsTheme.windowText
    inputMethodHints: Qt.ImhNoPredictiveText
    selectByMouse: true

    background: Rectangle {
        radius: 9
        color: SettingsTheme.fieldFill
        border.width: parent.activeFocus ? 2 : 1
        border.color: parent.activeFocus ? SettingsTheme.highlight : SettingsTheme.cardBorder
    }
}
