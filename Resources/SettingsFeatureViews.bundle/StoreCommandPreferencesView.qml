import QtQuick
import Kestrovane.Settings

// The sub-page of one command of an imported extension: its icon (the extension's
// when it has none), title and description, then its preferences or a note that it
// has none.
SettingsPaneScroll {
    id: root

    property string title
    property string description
    property string iconPath
    property list<storeExtensionPreferenceRow> preferences

    signal valueEdited(string name, string value)
    signal switchRequested(string name, bool isOn)

    pageTopPadding: 46

    Item {
        width: parent.width
        // 28 points below, of which the page column gives 17.
        implicitHeight: header.implicitHeight + 28 - 17

        Column {
            id: header
            width: parent.width
            spacing: 9

            StoreExtensionIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                path: root.iconPath
                size: 48
            }

            SettingsText {
                isHeading: true
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.title
                font: SettingsTheme.commandPageTitleFont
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

    SettingsText {
        width: parent.width
        height: 90
        visible: root.preferences.length === 0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "No command preferences."
        font: SettingsTheme.controlFont
        color: SettingsTheme.secondaryText
    }

    SettingsCard {
        width: parent.width
        visible: root.preferences.length > 0

        StoreExtensionPreferenceList {
            preferences: root.preferences
            onValueEdited: (name, value) => root.valueEdited(name, value)
            onSwitchRequested: (name, isOn) => root.switchRequested(name, isOn)
        }
    }
}
