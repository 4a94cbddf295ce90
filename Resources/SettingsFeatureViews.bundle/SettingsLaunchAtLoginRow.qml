import QtQuick
import Kestrovane.Settings

// The login item's row: its switch, with the status or the last error under the title.
Item {
    id: root

    property bool isOn
    // SettingsControlRules' explanation: the error when there is one, else the status sentence.
    property string explanation
    property bool isError

    signal toggled(bool isOn)

    width: parent ? parent.width : 400
    implicitHeight: Math.max(62, label.implicitHeight + 24)

    SettingsRowLabel {
        id: label
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 32 - 24 - 18 - toggle.width
        title: "Launch at Login"
        subtitle: root.explanation
        subtitleColor: root.isError ? SettingsTheme.errorText : SettingsTheme.secondaryText
        subtitleLineLimit: 2
    }

    SettingsSwitch {
        id: toggle
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        title: "Launch at Login"
        Accessible.description: root.explanation
        isOn: root.isOn
        onChangeRequested: isOn => root.toggled(isOn)
    }
}
