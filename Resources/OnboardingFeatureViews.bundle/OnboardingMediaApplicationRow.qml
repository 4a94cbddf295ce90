import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Onboarding

// One player: its icon, name and status, and the one control that moves it on.
Rectangle {
    id: row

    property onboardingMediaRowValue player
    signal request()

    height: 44 + 28
    radius: 18
    color: Qt.rgba(1, 1, 1, 0.045)

    OnboardingMediaApplicationIcon {
        id: icon
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        source: row.player.iconSource
    }

    Column {
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: control.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: row.player.name
            elide: Text.ElideRight
            color: Qt.rgba(1, 1, 1, 0.95)
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }

        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: row.player.statusLine
            elide: Text.ElideRight
            color: Qt.rgba(1, 1, 1, 0.55)
            font.pixelSize: 11
        }
    }

    Item {
        id: control
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(button.width, 22)
        height: 28

        Symbol {
            anchors.centerIn: parent
            visible: row.player.control === "checkmark"
            name: "checkmark.circle.fill"
            pixelSize: 22
            color: "white"
            Accessible.role: Accessible.StaticText
            Accessible.name: row.player.accessibilityLabel
        }

        LauncherCircularProgressIndicator {
            anchors.centerIn: parent
            visible: row.player.control === "progress"
            size: 16
        }

        Rectangle {
            id: button
            anchors.centerIn: parent
            visible: row.player.control === "allow" || row.player.control === "settings"
            width: label.implicitWidth + 24
            height: 26
            radius: 7
            opacity: row.player.controlEnabled ? 1 : 0.45
            color: buttonArea.pressed ? Qt.rgba(1, 1, 1, 0.2) : Qt.rgba(1, 1, 1, 0.12)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.18)
            Accessible.role: Accessible.Button
            Accessible.name: row.player.accessibilityLabel
            Accessible.onPressAction: if (row.player.controlEnabled) row.request()

            Text {
                textFormat: Text.PlainText
                id: label
                anchors.centerIn: parent
                text: row.player.controlTitle
                color: "white"
                font.pixelSize: 13
            }

            MouseArea {
                id: buttonArea
                anchors.fill: parent
                enabled: row.player.controlEnabled && button.visible
                onClicked: row.request()
            }
        }
    }
}
