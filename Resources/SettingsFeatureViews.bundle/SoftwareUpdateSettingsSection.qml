import QtQuick
import Kestrovane.Settings

// The software-update rows: the reason alone while updates do not work, else the two
// switches and the check button. The switches show the published values; a change is
// a request.
SettingsCard {
    id: root

    property bool isAvailable
    property string unavailableReason
    property bool automaticallyChecks
    property bool automaticallyDownloads
    property bool isDownloadSwitchEnabled
    property bool isCheckEnabled
    property string checkSubtitle

    signal automaticChecksRequested(bool isOn)
    signal automaticDownloadsRequested(bool isOn)
    signal checkRequested()

    SettingsReadOnlyRow {
        visible: !root.isAvailable
        title: "Software Updates"
        value: root.unavailableReason
    }

    SettingsToggleRow {
        visible: root.isAvailable
        title: "Check for Updates Automatically"
        subtitle: "Look for new versions of Kestrovane in the background."
        isOn: root.automaticallyChecks
        onToggled: isOn => root.automaticChecksRequested(isOn)
    }

    SettingsCardDivider {
        visible: root.isAvailable
    }

    SettingsToggleRow {
        visible: root.isAvailable
        enabled: root.isDownloadSwitchEnabled
        title: "Download and Install Updates Automatically"
        subtitle: "Install downloaded updates when you quit Kestrovane."
        isOn: root.automaticallyDownloads
        onToggled: isOn => root.automaticDownloadsRequested(isOn)
    }

    SettingsCardDivider {
        visible: root.isAvailable
    }

    SettingsButtonRow {
        visible: root.isAvailable
        enabled: root.isCheckEnabled
        title: "Software Updates"
        subtitle: root.checkSubtitle
        buttonTitle: "Check for Updates\u2026"
        onTriggered: root.checkRequested()
    }
}
