import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// The row that shows a global shortcut and records a new one: the shortcut button
// starts recording (it does not toggle), the next combination pressed is reported
// through `captured`, Escape stops, a key without a modifier beeps through `rejected`
// and recording goes on. "Reset" reports `reset` and leaves recording as it is.
Item {
    id: root

    property string title
    property string subtitle
    property string shortcutText
    property bool isRecording
    property bool isEnabled: true

    signal recordingRequested()
    signal captured(int keyCode, int modifiers)
    signal cancelled()
    signal rejected()
    signal reset()

    width: parent ? parent.width : 400
    implicitHeight: Math.max(62, label.implicitHeight + 24)

    SettingsRowLabel {
        id: label
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 32 - 24 - 18 - controls.width
        title: root.title
        subtitle: root.subtitle
    }

    // Takes the keys while recording; it draws nothing.
    ShortcutRecorder {
        width: 0
        height: 0
        active: root.isRecording
        onCaptured: (keyCode, modifiers) => root.captured(keyCode, modifiers)
        onCancelled: root.cancelled()
        onRejected: root.rejected()
    }

    Row {
        id: controls
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Button {
            width: Math.max(86, implicitWidth)
            enabled: root.isEnabled
            text: SettingsControlValues.recorderButtonTitle(root.isRecording, root.shortcutText)
            font: SettingsTheme.controlFont
            focusPolicy: Qt.NoFocus
            onClicked: root.recordingRequested()
        }

        Button {
            enabled: root.isEnabled
            flat: true
            text: "Reset"
            font: SettingsTheme.controlFont
            focusPolicy: Qt.NoFocus
            onClicked: root.reset()
        }
    }
}
