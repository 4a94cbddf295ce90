pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrovane.Settings

// A dropdown choosing one of a few titled values. `options` are maps of "value" and
// "title"; the label shows the first title whose value is `selection`, unless a
// `title` of its own is given. Every choice, also of the current value, reaches `chosen`.
Item {
    id: root

    property var options: []
    property string selection
    property string title: SettingsControlValues.dropdownTitle(options, selection)

    signal chosen(string value)

    implicitWidth: label.implicitWidth
    implicitHeight: 26

    SettingsDropdownLabel {
        id: label
        anchors.fill: parent
        title: root.title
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
                required property var modelData
                text: modelData.title
                onTriggered: root.chosen(modelData.value)
            }
        }
    }
}
