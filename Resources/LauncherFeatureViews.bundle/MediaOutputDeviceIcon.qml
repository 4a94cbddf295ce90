import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The output device's badge: its symbol in white on a small accent capsule; its name
// is the tooltip and what assistive technology reads.
Item {
    id: root

    property mediaOutputDeviceValue device
    readonly property string deviceName: device.name

    implicitWidth: 30
    implicitHeight: 22
    Accessible.role: Accessible.StaticText
    Accessible.name: deviceName

    CardShadow {
        anchors.fill: badge
        anchors.margins: -margin
        cornerRadius: badge.radius
        color: Qt.rgba(0, 0, 0, 0.16)
        radius: 2
        offsetY: 1
    }

    Rectangle {
        id: badge
        anchors.fill: parent
        radius: 11
        color: LauncherPalette.accent
        border.width: 0.7
        border.color: Qt.rgba(1, 1, 1, 0.18)

        Symbol {
            anchors.centerIn: parent
            name: root.device.symbol
            pixelSize: 13
            color: "white"
        }
    }

    HoverHandler {
        id: hover
    }

    PanelToolTip {
        host: root
        shown: hover.hovered && root.deviceName.length > 0
        delay: 600
        text: root.deviceName
        popup: "MediaOutputDeviceToolTipPopup.qml"
    }
}
