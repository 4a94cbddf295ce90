import QtQuick
import Kestrovane.Settings

// An imported extension's settings: its page (header, its own preferences, its
// commands, the folder and uninstall buttons) or, while the window's route names one
// of its commands, that command's preferences. A failed change brings up one alert.
Item {
    id: root

    // Null in a fixture: then the values below are given and nothing acts.
    property StoreExtensionPageAdapter page: null
    property string title: page ? page.title : ""
    property string description: page ? page.description : ""
    property string iconPath: page ? page.iconPath : ""
    property string commandName: page ? page.commandName : ""
    property string commandTitle: page ? page.commandTitle : ""
    property string commandDescription: page ? page.commandDescription : ""
    property string commandIconPath: page ? page.commandIconPath : ""
    property list<storeExtensionPreferenceRow> preferences: page ? page.preferences : []
    property list<storeExtensionCommandRow> commands: page ? page.commands : []
    property bool isAlertPresented: page ? page.isAlertPresented : false
    property string alertTitle: page ? page.alertTitle : ""
    property string alertMessage: page ? page.alertMessage : ""
    property bool isDamaged: page ? page.isDamaged : false
    property bool canReinstall: page ? page.canReinstall : false
    property string reinstallStatus: page ? page.reinstallStatus : ""

    function editValue(name, value) {
        if (root.page)
            root.page.setPreferenceValue(name, value)
    }

    function requestSwitch(name, isOn) {
        if (root.page)
            root.page.setSwitchPreference(name, isOn)
    }

    SettingsPaneScroll {
        anchors.fill: parent
        visible: root.commandName.length === 0

        StoreExtensionHeader {
            title: root.title
            // A damaged import's card below says it in full.
            description: root.isDamaged ? "" : root.description
            iconPath: root.iconPath
        }

        SettingsCard {
            width: parent.width
            visible: root.preferences.length > 0

            StoreExtensionPreferenceList {
                preferences: root.preferences
                onValueEdited: (name, value) => root.editValue(name, value)
                onSwitchRequested: (name, isOn) => root.requestSwitch(name, isOn)
            }
        }

        StoreExtensionCommandsSection {
            visible: !root.isDamaged
            commands: root.commands
            onPreferencesRequested: name => { if (root.page) root.page.openCommandPreferences(name) }
            onEnableRequested: (name, isOn) => { if (root.page) root.page.setCommandEnabled(name, isOn) }
        }

        SettingsCard {
            width: parent.width
            visible: root.isDamaged

            SettingsLabeledControlRow {
                objectName: "damagedExtension"
                title: "Damaged Import"
                subtitle: root.reinstallStatus.length > 0 ? root.reinstallStatus
                          : root.description + "\n" + (root.canReinstall
                              ? "Reinstall it from its source, or uninstall it."
                              : "Its source is unknown: uninstall it, then import it again.")
                isError: root.reinstallStatus.length === 0
            }
        }

        StoreExtensionFooterActions {
            canReinstall: root.canReinstall
            onReinstall: if (root.page) root.page.reinstall()
            onOpenBuildFolder: if (root.page) root.page.openBuildFolder()
            onUninstall: if (root.page) root.page.uninstall()
        }
    }

    StoreCommandPreferencesView {
        anchors.fill: parent
        visible: root.commandName.length > 0
        title: root.commandTitle
        description: root.commandDescription
        iconPath: root.commandIconPath
        preferences: root.preferences
        onValueEdited: (name, value) => root.editValue(name, value)
        onSwitchRequested: (name, isOn) => root.requestSwitch(name, isOn)
    }

    SettingsDialog {
        id: alert
        title: root.alertTitle
        message: root.alertMessage
        visible: root.isAlertPresented
        initialFocusItem: okButton
        onClosed: if (root.page) root.page.dismissAlert()

        SettingsButton {
            id: okButton
            text: "OK"
            onClicked: alert.close()
        }
    }
}
