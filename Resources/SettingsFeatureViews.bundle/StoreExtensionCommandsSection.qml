pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Settings

// The "Commands" heading over a card of the extension's commands, in manifest order,
// a divider inset past the icons between each two.
Column {
    id: root

    property list<storeExtensionCommandRow> commands

    signal preferencesRequested(string name)
    signal enableRequested(string name, bool isOn)

    width: parent ? parent.width : 548
    spacing: 13

    SettingsText {
        isHeading: true
        x: 16
        width: root.width - 32
        text: "Commands"
        font: SettingsTheme.commandsHeadingFont
        color: SettingsTheme.windowText
    }

    SettingsCard {
        width: root.width

        Repeater {
            model: root.commands.length

            delegate: Column {
                id: entry

                required property int index
                readonly property storeExtensionCommandRow command: root.commands[index]

                width: root.width

                SettingsCardDivider {
                    visible: entry.index > 0
                    inset: 42
                }

                StoreExtensionCommandSettingsRow {
                    title: entry.command.title
                    iconPath: entry.command.iconPath
                    opensPreferences: entry.command.opensPreferences
                    isEnabled: entry.command.isEnabled
                    unavailableReason: entry.command.unavailableReason
                    onPreferencesRequested: root.preferencesRequested(entry.command.name)
                    onEnableRequested: isOn => root.enableRequested(entry.command.name, isOn)
                }
            }
        }
    }
}
