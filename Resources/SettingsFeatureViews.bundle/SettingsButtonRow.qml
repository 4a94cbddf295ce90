import QtQuick
import Kestrovane.Settings

// A settings row with a title, an explanation and one push button.
Item {
    id: root

    property string title
    property string subtitle
    property string buttonTitle

    signal triggered()

    width: parent ? parent.width : 400
    implicitHeight: Math.max(62, label.implicitHeight + 24)

    SettingsRowLabel {
        id: label
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 32 - 16 - button.width
        title: root.title
        subtitle: root.subtitle
    }

    SettingsButton {
        id: button
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        enabled: root.enabled
        text: root.buttonTitle
        onClicked: root.triggered()
    }
}
