import QtQuick
import Kestrovane.Settings

// A settings row showing a value that cannot be changed here.
Item {
    id: root

    property string title
    property string value

    width: parent ? parent.width : 400
    implicitHeight: Math.max(56, valueText.implicitHeight + 24)

    SettingsText {
        id: titleText
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        font: SettingsTheme.rowTitleFont
        color: SettingsTheme.windowText
    }

    SettingsText {
        id: valueText
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width - titleText.width - 32 - 16)
        text: root.value
        font: SettingsTheme.controlFont
        color: SettingsTheme.secondaryText
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
