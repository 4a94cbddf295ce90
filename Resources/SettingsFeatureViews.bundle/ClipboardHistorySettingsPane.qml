pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Settings

// The Clipboard page: the history's global shortcut, source icons, the applications
// whose copies are never kept, how long history stays, and erasing it after asking.
// Dragging the period only saves it; letting go, or a key step, also prunes.
SettingsPaneScroll {
    id: root

    // Null in a fixture: then the values below are given and nothing acts.
    property ClipboardPaneAdapter pane: null
    property bool isShortcutEnabled: pane ? pane.shortcut.isEnabled : true
    property string shortcutText: pane ? pane.shortcut.text : "Off"
    property string hotKeyStatus: pane ? pane.shortcut.hotKeyStatus : ""
    property string shortcutRefusal: pane ? pane.shortcut.refusal : ""
    property bool captureSourceApplicationIcons: pane ? pane.captureSourceApplicationIcons : true
    property int retentionIndex: pane ? pane.retentionIndex : 4
    property list<string> retentionTitles: pane ? pane.retentionTitles : ["Day", "Week", "Month", "Year", "Forever"]
    property list<settingsIgnoredApplicationRow> ignoredApplications: pane ? pane.ignoredApplications : []
    property bool isRecordingShortcut: false
    property bool isConfirmingEraseHistory: false
    property string selectedIgnoredApplicationID

    SettingsPageHeader {
        paneName: "clipboard"
        title: "Clipboard"
        subtitle: "Browse and paste recently copied items."
        systemImage: "doc.on.clipboard"
    }

    SettingsCard {
        width: parent.width

        SettingsToggleRow {
            title: "Keyboard Shortcut"
            subtitle: "Open Clipboard History directly from anywhere."
            isOn: root.isShortcutEnabled
            onToggled: isOn => { if (root.pane) root.pane.shortcut.setEnabled(isOn) }
        }

        SettingsCardDivider {}

        SettingsShortcutRecorderRow {
            title: "Shortcut"
            subtitle: "Press the key combination you want to use."
            refusal: root.shortcutRefusal
            shortcutText: root.shortcutText
            isRecording: root.isRecordingShortcut
            onRecordingRequested: root.isRecordingShortcut = true
            onCaptured: (keyCode, modifiers) => {
                if (root.pane) root.pane.shortcut.record(keyCode, modifiers)
                root.isRecordingShortcut = false
            }
            onCancelled: root.isRecordingShortcut = false
            onRejected: if (root.pane) root.pane.shortcut.beep()
            onReset: if (root.pane) root.pane.shortcut.reset()
        }

        SettingsCardDivider {}

        SettingsReadOnlyRow {
            title: "Status"
            value: root.hotKeyStatus
        }
    }

    SettingsCard {
        width: parent.width

        SettingsToggleRow {
            title: "Source App Icons"
            subtitle: "Use the app that copied plain text when Kestrovane can infer it."
            isOn: root.captureSourceApplicationIcons
            onToggled: isOn => { if (root.pane) root.pane.setCaptureSourceApplicationIcons(isOn) }
        }
    }

    Column {
        width: parent.width
        spacing: 10

        SettingsRowLabel {
            x: 16
            width: parent.width - 32
            title: "Ignore Applications"
            subtitle: "Do not save content copied from the applications below."
        }

        SettingsCard {
            width: parent.width

            Item {
                visible: root.ignoredApplications.length === 0
                width: parent.width
                height: visible ? 48 : 0

                SettingsText {
                    x: 16
                    width: parent.width - 32
                    anchors.verticalCenter: parent.verticalCenter
                    text: "No ignored applications"
                    font: SettingsTheme.rowTitleFont
                    color: SettingsTheme.secondaryText
                }
            }

            Repeater {
                model: root.ignoredApplications

                delegate: Column {
                    id: ignoredRow
                    required property settingsIgnoredApplicationRow modelData
                    required property int index
                    width: parent ? parent.width : 0

                    IgnoredClipboardApplicationRow {
                        name: ignoredRow.modelData.name
                        subtitle: ignoredRow.modelData.subtitle
                        path: ignoredRow.modelData.path
                        isSelected: root.selectedIgnoredApplicationID === ignoredRow.modelData.id
                        onClicked: root.selectedIgnoredApplicationID = ignoredRow.modelData.id
                    }

                    SettingsCardDivider {
                        visible: ignoredRow.index < root.ignoredApplications.length - 1
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: SettingsTheme.cardBorder
            }

            IgnoredClipboardApplicationsToolbar {
                canRemove: root.selectedIgnoredApplicationID.length > 0
                onAdd: if (root.pane) root.pane.addIgnoredApplications()
                // Nothing is selected after a removal, so a second "-" needs a row the user chose.
                onRemove: {
                    const removed = root.selectedIgnoredApplicationID
                    root.selectedIgnoredApplicationID = ""
                    if (removed.length > 0 && root.pane)
                        root.pane.removeIgnoredApplication(removed)
                }
            }
        }
    }

    SettingsCard {
        width: parent.width

        Column {
            x: 16
            width: parent.width - 32
            topPadding: 16
            bottomPadding: 16
            spacing: 16

            Item {
                width: parent.width
                implicitHeight: keepLabel.implicitHeight

                SettingsRowLabel {
                    id: keepLabel
                    width: parent.width - 16 - currentTitle.implicitWidth
                    title: "Keep History"
                    subtitle: "Automatically remove clipboard entries after this period."
                }

                SettingsText {
                    id: currentTitle
                    anchors.right: parent.right
                    // Same font as the title beside it: the tops align the first baselines.
                    anchors.top: parent.top
                    text: root.retentionTitles[root.retentionIndex] ?? ""
                    font: SettingsTheme.rowTitleFont
                    color: SettingsTheme.secondaryText
                }
            }

            SettingsStopSlider {
                width: parent.width
                sliderName: "retentionSlider"
                accessibleName: "Keep History"
                titles: root.retentionTitles
                value: root.retentionIndex
                onMoved: (value, isPressed) => { if (root.pane) root.pane.moveRetentionSlider(value, isPressed) }
                onReleased: value => { if (root.pane) root.pane.releaseRetentionSlider(value) }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: SettingsTheme.cardBorder
            }

            Item {
                width: parent.width
                implicitHeight: eraseButton.implicitHeight

                SettingsButton {
                    id: eraseButton
                    anchors.right: parent.right
                    text: "Erase History..."
                    isDestructive: true
                    onClicked: root.isConfirmingEraseHistory = true
                }
            }
        }
    }

    SettingsConfirmationDialog {
        title: "Erase Clipboard History?"
        message: "This removes all saved clipboard items and previews."
        confirmTitle: "Erase History"
        isPresented: root.isConfirmingEraseHistory
        onConfirmed: if (root.pane) root.pane.eraseHistory()
        onFinished: root.isConfirmingEraseHistory = false
    }
}
