import QtQuick
import Kestrovane.Settings

// The top of a settings page: the pane's hero tile, the title and the subtitle, centred;
// the title is the page's heading for a screen reader.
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

        SettingsText {
            width: parent.width
            isHeading: true
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            font: SettingsTheme.pageTitleFont
            color: SettingsTheme.windowText
            wrapMode: Text.Wrap
        }

        SettingsText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.subtitle
            font: SettingsTheme.pageSubtitleFont
            color: SettingsTheme.secondaryText
            wrapMode: Text.Wrap
        }
    }
}
