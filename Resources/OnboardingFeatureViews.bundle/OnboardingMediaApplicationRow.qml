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

        OnboardingButton {
            id: button
            anchors.centerIn: parent
            visible: row.player.control === "allow" || row.player.control === "settings"
            kind: "bordered"
            enabled: row.player.controlEnabled
            text: row.player.controlTitle
            textColor: "white"
            Accessible.name: row.player.accessibilityLabel
            onClicked: row.request()
        }
    }
}
