pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Settings

// A dropdown choosing one of a few titled values. The label shows the first title
// whose value is `selection`, unless a `title` of its own is given. Every choice, also of the current value, reaches `chosen`.
SettingsPopupButton {
    id: root

    property list<settingsDropdownOption> options
    property string selection

    signal chosen(string value)

    title: SettingsControlValues.dropdownTitle(options, selection)
    currentIndex: SettingsControlValues.dropdownIndex(options, selection)

    Repeater {
        model: root.options
        delegate: SettingsMenuItem {
            required property settingsDropdownOption modelData
            text: modelData.title
            onTriggered: root.chosen(modelData.value)
        }
    }
}
