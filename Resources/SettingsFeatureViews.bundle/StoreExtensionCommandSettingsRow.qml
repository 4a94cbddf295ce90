import QtQuick
import QtQuick.Controls
import Kestrovane.Settings
import Kestrovane.Toolkit

// One command of an imported extension: its icon and title, which lead to the
// command's preferences when it declares any (a chevron says so), and its switch. A
// command that cannot run says why under its title, in amber, and its switch rests off.
Item {
    id: root

    property string title
    property string iconPath
    property bool opensPreferences
    property bool isEnabled
    property string unavailableReason
    readonly property bool isUnavailable: unavailableReason.length > 0

    signal preferencesRequested()
    signal enableRequested(bool isOn)

    width: parent ? parent.width : 548
    implicitHeight: Math.max(46, commandLabel.height + (reason.visible ? reason.implicitHeight + 4 : 0) + 20)

    // Opens the command's preferences when it declares any: click, Space or Return.
    AbstractButton {
        id: commandLabel
        x: 16
        y: reason.visible ? 10 : (root.height - height) / 2
        width: Math.min(labelRow.implicitWidth, root.width - 32 - 16 - enableSwitch.width)
        height: labelRow.height
        enabled: root.opensPreferences
        focusPolicy: root.opensPreferences ? Qt.StrongFocus : Qt.NoFocus
        Accessible.name: root.title
        onClicked: root.preferencesRequested()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        FocusRing {
            shown: commandLabel.visualFocus
            controlRadius: 4
            border.color: SettingsTheme.focusRing
        }

        Row {
            id: labelRow
            spacing: 10

            StoreExtensionIcon {
                anchors.verticalCenter: parent.verticalCenter
                path: root.iconPath
                size: 18
            }

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, root.width - 32 - 16 - enableSwitch.width - 28
                                    - (chevron.visible ? 15 : 0))
                    text: root.title
                    font: SettingsTheme.commandRowFont
                    color: SettingsTheme.windowText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }

                Symbol {
                    id: chevron
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    visible: root.opensPreferences
                    name: "chevron.right"
                    pixelSize: 10
                    color: SettingsTheme.secondaryText
                }
            }
        }

        HoverHandler {
            cursorShape: root.opensPreferences ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }

    // Under the title, past the icon.
    SettingsText {
        id: reason
        x: 16 + 28
        y: commandLabel.y + commandLabel.height + 4
        width: root.width - x - 16 - 16 - enableSwitch.width
        visible: root.isUnavailable
        text: root.unavailableReason
        font: SettingsTheme.rowSubtitleFont
        color: SettingsTheme.warningText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }

    SettingsSwitch {
        id: enableSwitch
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        enabled: !root.isUnavailable
        title: "Enable " + root.title
        isOn: root.isEnabled && !root.isUnavailable
        onChangeRequested: isOn => root.enableRequested(isOn)
        Accessible.description: root.unavailableReason
    }
}
