pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Settings

// The preference rows of an extension or of one of its commands, a divider between
// each two. Rows are kept while the list keeps its length, so a field being typed
// into keeps its focus when its value comes back from the store.
Column {
    id: root

    property list<storeExtensionPreferenceRow> preferences

    signal valueEdited(string name, string value)
    signal switchRequested(string name, bool isOn)

    width: parent ? parent.width : 548

    Repeater {
        model: root.preferences.length

        delegate: Column {
            id: entry

            required property int index
            readonly property storeExtensionPreferenceRow preference: root.preferences[index]

            width: root.width

            SettingsCardDivider {
                visible: entry.index > 0
            }

            StoreExtensionPreferenceRow {
                title: entry.preference.title
                subtitle: entry.preference.subtitle
                editor: entry.preference.editor
                value: entry.preference.value
                isOn: entry.preference.isOn
                placeholder: entry.preference.placeholder
                options: entry.preference.options
                isRequired: entry.preference.isRequired
                lacksValue: entry.preference.lacksValue
                onValueEdited: value => root.valueEdited(entry.preference.name, value)
                onSwitchRequested: isOn => root.switchRequested(entry.preference.name, isOn)
            }
        }
    }
}
