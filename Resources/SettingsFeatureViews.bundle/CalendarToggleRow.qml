import QtQuick
import Kestrovane.Settings

// One calendar of the Enabled Calendars page: its colour, its title and its switch.
Item {
    id: root

    property string title
    property color calendarColor
    property bool isOn

    signal toggled(bool isOn)

    width: parent ? parent.width : 400
    height: 46

    Rectangle {
        id: dot
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 9
        height: 9
        radius: 4.5
        color: root.calendarColor
    }

    SettingsText {
        anchors.left: dot.right
        anchors.leftMargin: 12
        anchors.right: toggle.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        font: SettingsTheme.pageSubtitleFont
        color: SettingsTheme.windowText
        elide: Text.ElideRight
    }

    SettingsSwitch {
        id: toggle
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        title: root.title
        isOn: root.isOn
        onChangeRequested: isOn => root.toggled(isOn)
    }
}
