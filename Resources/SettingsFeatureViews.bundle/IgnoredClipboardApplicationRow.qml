import QtQuick
import Kestrovane.Settings

// One application of the ignored list: its icon, name and desktop-file id (else its
// path). Clicking selects it; a selected row stays selected.
Item {
    id: root

    property string name
    property string subtitle
    property string path
    property bool isSelected

    signal clicked()

    width: parent ? parent.width : 400
    implicitHeight: 58
    Accessible.name: name
    Accessible.role: Accessible.Button
    Accessible.onPressAction: root.clicked()

    Rectangle {
        x: 8
        y: 5
        width: root.width - 16
        height: root.height - 10
        radius: 10
        visible: root.isSelected
        color: Qt.rgba(SettingsTheme.windowText.r, SettingsTheme.windowText.g, SettingsTheme.windowText.b, 0.105)
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }

    Item {
        anchors.fill: parent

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
}
