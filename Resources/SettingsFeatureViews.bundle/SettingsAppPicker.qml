pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Settings

// A dropdown choosing one application. `selection` is the chosen desktop-file id,
// empty for System Default. Every choice reaches `chosen` with what it writes.
SettingsPopupButton {
    id: root

    property list<settingsApplicationOption> options
    property string selection
    readonly property settingsApplicationOption selectedOption: SettingsControlValues.selectedApplication(options, selection)

    signal chosen(string selection)

    title: root.selectedOption.title
    iconPath: SettingsControlValues.applicationIconPath(root.selectedOption)
    currentIndex: SettingsControlValues.applicationIndex(options, selection)

    Repeater {
        model: root.options
        delegate: SettingsMenuItem {
            id: item
            required property settingsApplicationOption modelData
            readonly property string iconPath: SettingsControlValues.applicationIconPath(modelData)
            text: modelData.title
            leftPadding: iconPath.length > 0 ? 32 : 12
            onTriggered: root.chosen(item.modelData.bundleIdentifier)

            SettingsApplicationIcon {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: item.modelData.bundleIdentifier.length > 0
                path: item.iconPath
                size: 16
            }
        }
    }
}
