pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// A dropdown choosing one application. `options` are maps of "id", "title",
// "bundleIdentifier" and "iconPath"; `selection` is the chosen desktop-file id, empty
// for System Default. Every choice reaches `chosen` with what it writes.
Item {
    id: root

    property var options: []
    property string selection
    readonly property var selectedOption: SettingsControlValues.selectedApplication(options, selection)

    signal chosen(string selection)

    implicitWidth: label.implicitWidth
    implicitHeight: 26

    SettingsDropdownLabel {
        id: label
        anchors.fill: parent
        title: root.selectedOption.title
        iconPath: SettingsControlValues.applicationIconPath(root.selectedOption)
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.enabled
        onClicked: menu.popup(0, root.height)
    }

    Menu {
        id: menu

        Repeater {
            model: root.options
            delegate: MenuItem {
                id: item
                required property var modelData
                readonly property string iconPath: SettingsControlValues.applicationIconPath(modelData)
                text: modelData.title
                leftPadding: iconPath.length > 0 ? 32 : 12
                onTriggered: root.chosen(SettingsControlValues.applicationSelectionValue(modelData))

                SettingsApplicationIcon {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    visible: item.modelData.bundleIdentifier !== undefined
                    path: item.iconPath
                    size: 16
                }
            }
        }
    }
}
