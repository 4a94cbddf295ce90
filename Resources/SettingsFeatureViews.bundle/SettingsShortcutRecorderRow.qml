import QtQuick
import Kestrovane.Settings

// The row that shows a global shortcut and records a new one: the shortcut button
// starts recording (it does not toggle), the next combination pressed is reported
// through `captured`, Escape stops, a key without a modifier beeps through `rejected`
// and recording goes on. "Reset" reports `reset` and leaves recording as it is. When
// recording ends the keyboard is back on the shortcut button. A `refusal` shows in
// place of the subtitle, in the error colour. Both buttons work while the shortcut is
// switched off too: a shortcut refused when switched on (another hot key has it) can
// always be recorded anew, which switches it on.
Item {
    id: root

    property string title
    property string subtitle
    property string refusal
    property string shortcutText
    property bool isRecording

    signal recordingRequested()
    signal captured(int keyCode, int modifiers)
    signal cancelled()
    signal rejected()
    signal reset()

    width: parent ? parent.width : 400
    implicitHeight: Math.max(62, label.implicitHeight + 24)
    onIsRecordingChanged: {
        if (!isRecording && recorder.activeFocus)
            shortcutButton.forceActiveFocus(Qt.TabFocusReason)
    }

    SettingsRowLabel {
        id: label
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 32 - 24 - 18 - controls.width
        title: root.title
        subtitle: root.refusal.length > 0 ? root.refusal : root.subtitle
        subtitleColor: root.refusal.length > 0 ? SettingsTheme.errorText : SettingsTheme.secondaryText
    }

    // Takes the keys while recording; it draws nothing. It has the keyboard then, so a
    // screen reader says what it waits for.
    ShortcutRecorder {
        id: recorder
        width: 0
        height: 0
        active: root.isRecording
        Accessible.role: Accessible.EditableText
        Accessible.name: root.title + ": " + SettingsControlValues.recorderButtonTitle(true, root.shortcutText)
        Accessible.description: "Press the new key combination, or Escape to keep this one."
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

        SettingsButton {
            id: shortcutButton
            width: Math.max(86, implicitWidth)
            isEmphasized: root.isRecording
            text: SettingsControlValues.recorderButtonTitle(root.isRecording, root.shortcutText)
            Accessible.name: root.title + ": " + text
            Accessible.description: label.subtitle
            onClicked: root.recordingRequested()
        }

        // Bordered like every other "Reset" of the window, so it reads as a button.
        SettingsButton {
            text: "Reset"
            onClicked: root.reset()
        }
    }
}
