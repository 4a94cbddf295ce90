import QtQuick
import Kestrovane.Settings

// The top of a settings page: the pane's hero tile, the title and the subtitle, centred.
Item {
    id: root

    property string paneName
    property string systemImage
    property string title
    property string subtitle

    width: parent ? parent.width : 548
    implicitHeight: stack.implicitHeight + 14

    Column {
        id: stack
        width: root.width
        spacing: 9

        SettingsHeroIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.systemImage.length > 0
            pane: SettingsControlValues.pane(root.paneName)
            systemImage: root.systemImage
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            font: SettingsTheme.pageTitleFont
            color: SettingsTheme.windowText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.subtitle
            font: SettingsTheme.pageSubtitleFont
            color: SettingsTheme.secondaryText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
    }
}
