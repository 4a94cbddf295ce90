import QtQuick
import Kestrovane.Settings

// A settings row with a title and an explanation (or why its control's action
// failed) on the left and one control on the right, vertically centred, 18 points apart.
Item {
    id: root

    property string title
    property string subtitle
    property real minimumHeight: 62
    // The subtitle says why the control's action failed.
    property bool isError: false
    default property alias control: controlSlot.data

    width: parent ? parent.width : 400
    implicitHeight: Math.max(minimumHeight, label.implicitHeight + 24, controlSlot.height + 24)

    SettingsRowLabel {
        id: label
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 32 - 18 - controlSlot.width
        title: root.title
        subtitle: root.subtitle
        subtitleColor: root.isError ? SettingsTheme.errorText : SettingsTheme.secondaryText
    }

    Item {
        id: controlSlot
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
