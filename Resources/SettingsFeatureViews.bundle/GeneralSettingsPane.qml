import QtQuick
import Kestrovane.Settings

// The General page: launch at login, the launcher's hot key, the shortcut setup, the
// index refresh, software updates, importing extensions and replaying onboarding,
// which asks first.
SettingsPaneScroll {
    id: root

    // Null in a fixture: then the values below are given and nothing acts.
    property GeneralPaneAdapter pane: null
    property bool isLoginItemOn: pane ? pane.isLoginItemOn : false
    property string loginItemExplanation: pane ? pane.loginItemExplanation : ""
    property bool isLoginItemExplanationError: pane ? pane.isLoginItemExplanationError : false
    property string hotKeyStatus: pane ? pane.hotKeyStatus : ""
    property bool updatesAvailable: pane ? pane.updatesAvailable : false
    property string updatesUnavailableReason: pane ? pane.updatesUnavailableReason : ""
    property bool automaticallyChecks: pane ? pane.automaticallyChecks : false
    property bool automaticallyDownloads: pane ? pane.automaticallyDownloads : false
    property bool isDownloadSwitchEnabled: pane ? pane.isDownloadSwitchEnabled : false
    property bool isCheckEnabled: pane ? pane.isCheckEnabled : false
    property string checkSubtitle: pane ? pane.checkSubtitle : ""
    property bool isResettingOnboarding: false

    SettingsPageHeader {
        paneName: "general"
        title: "General"
        subtitle: "Core launcher behavior."
        systemImage: "gearshape.fill"
    }

    SettingsCard {
        width: parent.width

        SettingsLaunchAtLoginRow {
            isOn: root.isLoginItemOn
            explanation: root.loginItemExplanation
            isError: root.isLoginItemExplanationError
            onToggled: isOn => { if (root.pane) root.pane.setLoginItemEnabled(isOn) }
        }

        SettingsCardDivider {}

        SettingsReadOnlyRow {
            title: "Hotkey"
            value: root.hotKeyStatus
        }

        SettingsCardDivider {}

        SettingsButtonRow {
            title: "Shortcut setup"
            subtitle: "Make Ctrl + Space open Kestrovane."
            buttonTitle: "Set up"
            onTriggered: if (root.pane) root.pane.showShortcutSetup()
        }

        SettingsCardDivider {}

        SettingsButtonRow {
            title: "Refresh Index"
            subtitle: "Reload applications, calendar events and native extensions."
            buttonTitle: "Refresh"
            onTriggered: if (root.pane) root.pane.refreshIndex()
        }
    }

    SoftwareUpdateSettingsSection {
        width: parent.width
        isAvailable: root.updatesAvailable
        unavailableReason: root.updatesUnavailableReason
        automaticallyChecks: root.automaticallyChecks
        automaticallyDownloads: root.automaticallyDownloads
        isDownloadSwitchEnabled: root.isDownloadSwitchEnabled
        isCheckEnabled: root.isCheckEnabled
        checkSubtitle: root.checkSubtitle
        onAutomaticChecksRequested: isOn => { if (root.pane) root.pane.setAutomaticChecks(isOn) }
        onAutomaticDownloadsRequested: isOn => { if (root.pane) root.pane.setAutomaticDownloads(isOn) }
        onCheckRequested: if (root.pane) root.pane.checkForUpdates()
    }

    StoreImportSettingsSection {
        width: parent.width
        section: root.pane ? root.pane.storeImport : null
    }

    SettingsCard {
        width: parent.width

        SettingsButtonRow {
            title: "Onboarding"
            subtitle: "Show the welcome and permissions flow again on the next launch."
            buttonTitle: "Reset"
            onTriggered: root.isResettingOnboarding = true
        }
    }

    SettingsConfirmationDialog {
        title: "Reset onboarding?"
        message: "The onboarding window will appear the next time Kestrovane starts."
        confirmTitle: "Reset Onboarding"
        isPresented: root.isResettingOnboarding
        onConfirmed: if (root.pane) root.pane.resetOnboarding()
        onFinished: root.isResettingOnboarding = false
    }
}
