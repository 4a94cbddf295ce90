pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Settings
import Kestrovane.Toolkit

// The Audio page: media keys forwarded to a chosen player, the user's own players,
// the call-mute shortcut and the accessibility switch that call muting needs.
SettingsPaneScroll {
    id: root

    // Null in a fixture: then the values below are given and nothing acts.
    property AudioPaneAdapter pane: null
    property bool isMediaEnabled: pane ? pane.isMediaEnabled : false
    property list<settingsDropdownOption> availableApplications: pane ? pane.availableApplications : []
    property string selectedApplication: pane ? pane.selectedApplication : ""
    property list<settingsMediaApplicationRow> customApplications: pane ? pane.customApplications : []
    property bool isCallShortcutEnabled: pane ? pane.callShortcut.isEnabled : true
    property string callShortcutText: pane ? pane.callShortcut.text : "Off"
    property string callMuteHotKeyStatus: pane ? pane.callShortcut.hotKeyStatus : ""
    property string callShortcutRefusal: pane ? pane.callShortcut.refusal : ""
    property bool isAccessibilityGranted: pane ? pane.isAccessibilityGranted : false
    property string accessibilitySettingsFailure: pane ? pane.accessibilitySettingsFailure : ""
    property bool isRecordingCallShortcut: false

    SettingsPageHeader {
        paneName: "media"
        title: "Audio"
        subtitle: "Control media playback and mute active calls."
        systemImage: "speaker.wave.2.circle"
    }

    SettingsCard {
        width: parent.width

        SettingsSectionTitleRow {
            title: "Media"
            subtitle: "Route keyboard media keys to the player you choose."
        }

        SettingsCardDivider {}

        SettingsToggleRow {
            title: "Forward Media Keys"
            subtitle: "Intercept play/pause and track controls and send them to the selected app."
            isOn: root.isMediaEnabled
            onToggled: isOn => { if (root.pane) root.pane.setMediaEnabled(isOn) }
        }

        SettingsCardDivider {}

        SettingsLabeledControlRow {
            title: "Target Application"
            subtitle: "Choose the player that should receive media-key commands."

            SettingsDropdownMenu {
                width: 180
                Accessible.name: "Target Application"
                options: root.availableApplications
                selection: root.selectedApplication
                onChosen: value => { if (root.pane) root.pane.selectApplication(value) }
            }
        }

        SettingsCardDivider {}

        Repeater {
            model: root.customApplications

            delegate: Item {
                id: customRow
                required property settingsMediaApplicationRow modelData
                width: parent ? parent.width : 0
                implicitHeight: 44

                Symbol {
                    id: appSymbol
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 16
                    name: "app.dashed"
                    pixelSize: 14
                    color: SettingsTheme.secondaryText
                }

                SettingsText {
                    anchors.left: appSymbol.right
                    anchors.leftMargin: 12
                    anchors.right: removeButton.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: customRow.modelData.displayName
                    font: SettingsTheme.rowTitleFont
                    color: SettingsTheme.windowText
                    elide: Text.ElideRight
                }

                SettingsButton {
                    id: removeButton
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    isBorderless: true
                    isDestructive: true
                    text: "Remove"
                    Accessible.name: "Remove " + customRow.modelData.displayName
                    onClicked: if (root.pane) root.pane.removeApplication(customRow.modelData.bundleIdentifier)
                }
            }
        }

        SettingsButtonRow {
            title: "Custom Applications"
            subtitle: "Add any installed media app that is not listed above."
            buttonTitle: "Add App"
            onTriggered: if (root.pane) root.pane.addApplication()
        }
    }

    SettingsCard {
        width: parent.width

        SettingsSectionTitleRow {
            title: "Calls"
            subtitle: "Mute Slack Huddles and Google Meet in the browser without changing the input device."
        }

        SettingsCardDivider {}

        SettingsToggleRow {
            title: "Mute Shortcut"
            subtitle: "Toggle the microphone in every active supported call."
            isOn: root.isCallShortcutEnabled
            onToggled: isOn => { if (root.pane) root.pane.callShortcut.setEnabled(isOn) }
        }

        SettingsCardDivider {}

        SettingsShortcutRecorderRow {
            title: "Shortcut"
            subtitle: "Press the key combination that should mute or unmute calls."
            refusal: root.callShortcutRefusal
            shortcutText: root.callShortcutText
            isRecording: root.isRecordingCallShortcut
            onRecordingRequested: root.isRecordingCallShortcut = true
            onCaptured: (keyCode, modifiers) => {
                if (root.pane) root.pane.callShortcut.record(keyCode, modifiers)
                root.isRecordingCallShortcut = false
            }
            onCancelled: root.isRecordingCallShortcut = false
            onRejected: if (root.pane) root.pane.callShortcut.beep()
            onReset: if (root.pane) root.pane.callShortcut.reset()
        }

        SettingsCardDivider {}

        SettingsReadOnlyRow {
            title: "Status"
            value: root.callMuteHotKeyStatus
        }
    }

    SettingsCard {
        width: parent.width

        SettingsReadOnlyRow {
            visible: root.isAccessibilityGranted
            title: "Accessibility Permission"
            value: "Granted"
        }

        SettingsButtonRow {
            visible: !root.isAccessibilityGranted
            title: "Accessibility Permission"
            subtitle: "Required for supported call controls."
            buttonTitle: "Allow Access"
            onTriggered: if (root.pane) root.pane.requestAccessibilityPermission()
        }

        SettingsCardDivider {
            visible: !root.isAccessibilityGranted
        }

        SettingsButtonRow {
            visible: !root.isAccessibilityGranted
            objectName: "openAccessibilitySettingsRow"
            title: "Open Settings"
            subtitle: root.accessibilitySettingsFailure.length > 0 ? root.accessibilitySettingsFailure
                                                                   : "Open the desktop's accessibility settings."
            isError: root.accessibilitySettingsFailure.length > 0
            buttonTitle: "Open"
            onTriggered: if (root.pane) root.pane.openAccessibilitySettings()
        }
    }
}
