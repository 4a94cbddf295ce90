import QtQuick
import Kestrovane.Settings

// The top of an imported extension's page: its icon, title and description, centred.
Item {
    id: root

    property string title
    property string description
    property string iconPath

    width: parent ? parent.width : 548
    // 48 points below, of which the page column gives 17.
    implicitHeight: stack.implicitHeight + 48 - 17

    Column {
        id: stack
        width: root.width
        spacing: 9

        StoreExtensionIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            path: root.iconPath
            size: 58
        }

        SettingsText {
            isHeading: true
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            font: SettingsTheme.pageTitleFont
            color: SettingsTheme.windowText
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        SettingsText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.description
            font: SettingsTheme.pageSubtitleFont
            color: SettingsTheme.secondaryText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
    }
}
