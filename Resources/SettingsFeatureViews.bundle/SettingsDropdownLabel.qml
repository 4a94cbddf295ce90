import QtQuick
import Kestrovane.Settings
import Kestrovane.Toolkit

// The closed look of a settings dropdown: an optional application icon, the title and
// the up-down chevron. The whole rectangle opens the menu.
Item {
    id: root

    property string title
    property string iconPath

    implicitWidth: row.implicitWidth + 4 + 4
    implicitHeight: 26

    Row {
        id: row
        x: 2
        height: parent.height
        spacing: 8

        SettingsApplicationIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.iconPath.length > 0
            path: root.iconPath
            size: 16
        }

        Text {
            id: titleText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.width - 4 - 4 - 12 - (root.iconPath.length > 0 ? 24 : 0)
                                                      - 8))
            text: root.title
            font: SettingsTheme.dropdownFont
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: SettingsTheme.dropdownFont.pointSize * 0.82
            color: SettingsTheme.windowText
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }

    Symbol {
        anchors.right: parent.right
        anchors.rightMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 14
        name: "chevron.up.chevron.down"
        pixelSize: 9
        color: SettingsTheme.secondaryText
    }
}
