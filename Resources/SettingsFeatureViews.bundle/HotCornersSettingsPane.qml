import QtQuick
import Kestrovane.Settings

// The Hot Corners page: the helper switch, the corner, what the corner opens and a
// line saying what the helper will do. While the helper is off the corner and the
// target rest.
SettingsPaneScroll {
    id: root

    // Null in a fixture: then the values below are given and nothing acts.
    property HotCornersPaneAdapter pane: null
    property bool isHelperEnabled: pane ? pane.isHelperEnabled : false
    property string selectedCorner: pane ? pane.selectedCorner : "none"
    property list<settingsDropdownOption> cornerOptions: pane ? pane.cornerOptions : []
    property string activationKind: pane ? pane.activationKind : "lastScreen"
    property list<settingsDropdownOption> kindOptions: pane ? pane.kindOptions : []
    property string targetDescription: pane ? pane.targetDescription : "Last screen"
    property list<settingsDropdownOption> commandOptions: pane ? pane.commandOptions : []
    property string statusText: pane ? pane.statusText : "Helper off"

    SettingsPageHeader {
        paneName: "hotCorners"
        title: "Hot Corners"
        subtitle: "Open Kestrovane from a screen corner."
        systemImage: "cursorarrow.motionlines"
    }

    SettingsCard {
        width: parent.width

        SettingsToggleRow {
            title: "Hot Corner Helper"
            subtitle: "Detect when the pointer reaches the selected screen corner."
            isOn: root.isHelperEnabled
            onToggled: isOn => { if (root.pane) root.pane.setHelperEnabled(isOn) }
        }

        SettingsCardDivider {}

        SettingsLabeledControlRow {
            title: "Corner"
            subtitle: "Select Off to keep the helper installed but inactive."

            SettingsDropdownMenu {
                width: 132
                enabled: root.isHelperEnabled
                opacity: root.isHelperEnabled ? 1 : 0.48
                options: root.cornerOptions
                selection: root.selectedCorner
                onChosen: value => { if (root.pane) root.pane.setSelectedCorner(value) }
            }
        }
    }

    SettingsCard {
        width: parent.width
        enabled: root.isHelperEnabled
        opacity: root.isHelperEnabled ? 1 : 0.48

        SettingsLabeledControlRow {
            title: "Open"
            subtitle: "Choose what the selected corner presents."

            SettingsDropdownMenu {
                width: 180
                options: root.kindOptions
                selection: root.activationKind
                onChosen: value => { if (root.pane) root.pane.setActivationKind(value) }
            }
        }

        SettingsCardDivider {
            visible: root.activationKind === "command"
        }

        SettingsLabeledControlRow {
            visible: root.activationKind === "command"
            title: "Command"
            subtitle: "Only commands that open a safe Kestrovane screen are available."

            SettingsDropdownMenu {
                width: 180
                enabled: root.commandOptions.length > 0
                options: root.commandOptions
                title: root.targetDescription
                onChosen: value => { if (root.pane) root.pane.selectCommand(value) }
            }
        }
    }

    SettingsCard {
        width: parent.width

        SettingsReadOnlyRow {
            title: "Status"
            value: root.statusText
        }
    }
}
