import QtQuick
import QtQuick.Controls
import Kestrovane.Settings
import Kestrovane.Toolkit

// One application of the ignored list: its icon, name and desktop-file id (else its
// path). Clicking, Space or Return selects it; a selected row stays selected.
AbstractButton {
    id: root

    property string name
    property string subtitle
    property string path
    property bool isSelected

    width: parent ? parent.width : 400
    implicitHeight: 58
    Accessible.name: name
    Accessible.role: Accessible.ListItem
    Accessible.selected: isSelected
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {
        Rectangle {
            x: 8
            y: 5
            width: root.width - 16
            height: root.height - 10
            radius: 10
            color: root.isSelected ? SettingsTheme.selectionFill : "transparent"

            FocusRing {
                shown: root.visualFocus
                controlRadius: parent.radius
                border.color: SettingsTheme.focusRing
            }
        }
    }

    SettingsApplicationIcon {
        id: icon
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        path: root.path
        size: 28
    }

    SettingsRowLabel {
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16 + 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        title: root.name
        subtitle: root.subtitle
        titleLineLimit: 1
        subtitleLineLimit: 1
    }
}
