import QtQuick
import Kestrovane.Settings

// The Confetti page: the global shortcut's switch, its recorder and whether the
// desktop accepted it.
SettingsPaneScroll {
    id: root

    // Null in a fixture: then the values below are given and nothing acts.
    property SettingsShortcutAdapter pane: null
    property bool isShortcutEnabled: pane ? pane.isEnabled : false
    property string shortcutText: pane ? pane.text : "Off"
    property string hotKeyStatus: pane ? pane.hotKeyStatus : ""
    property string shortcutRefusal: pane ? pane.refusal : ""
    property bool isRecordingShortcut: false

    SettingsPageHeader {
        paneName: "confetti"
        title: "Confetti"
        subtitle: "Celebrate from anywhere in Kestrovane."
        systemImage: "party.popper.fill"
    }

    SettingsCard {
        width: parent.width

        SettingsToggleRow {
            title: "Confetti Shortcut"
            subtitle: "Celebrate from anywhere with a global keyboard shortcut."
            isOn: root.isShortcutEnabled
            onToggled: isOn => { if (root.pane) root.pane.setEnabled(isOn) }
        }

        SettingsCardDivider {}

        SettingsShortcutRecorderRow {
            title: "Shortcut"
            subtitle: "Press the key combination that should launch confetti."
            refusal: root.shortcutRefusal
            shortcutText: root.shortcutText
            isRecording: root.isRecordingShortcut
            onRecordingRequested: root.isRecordingShortcut = true
            onCaptured: (keyCode, modifiers) => {
                if (root.pane) root.pane.record(keyCode, modifiers)
                root.isRecordingShortcut = false
            }
            onCancelled: root.isRecordingShortcut = false
            onRejected: if (root.pane) root.pane.beep()
            onReset: if (root.pane) root.pane.reset()
        }

        SettingsCardDivider {}

        SettingsReadOnlyRow {
            title: "Status"
            value: root.hotKeyStatus
        }
    }
}
