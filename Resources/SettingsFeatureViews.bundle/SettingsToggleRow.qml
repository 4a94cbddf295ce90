import QtQuick
import Kestrovane.Settings

// A settings row with a title, an explanation and a switch.
Item {
    id: root

    property string title
    property string subtitle
    property bool isOn

    signal toggled(bool isOn)

    width: parent ? parent.width : 400
    implicitHeight: Math.max(62, label.implicitHeight + 24)

    SettingsRowLabel {
        id: label
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 32 - 24 - 18 - toggle.width
        title: root.title
        subtitle: root.subtitle
    }

    SettingsSwitch {
        id: toggle
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        enabled: root.enabled
        title: root.title
        Accessible.description: root.subtitle
        isOn: root.isOn
        onChangeRequested: isOn => root.toggled(isOn)
    }
}
