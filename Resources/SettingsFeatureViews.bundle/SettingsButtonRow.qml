import QtQuick
import Kestrovane.Settings

// A settings row with a title, an explanation (or why its action failed) and one push button.
Item {
    id: root

    property string title
    property string subtitle
    property string buttonTitle
    // The subtitle says why the button's action failed.
    property bool isError: false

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
        subtitleColor: root.isError ? SettingsTheme.errorText : SettingsTheme.secondaryText
    }

    SettingsButton {
        id: button
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        enabled: root.enabled
        text: root.buttonTitle
        Accessible.description: root.title + ": " + root.subtitle
        onClicked: root.triggered()
    }
}
