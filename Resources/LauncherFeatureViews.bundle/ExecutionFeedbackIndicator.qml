import QtQuick
import Kestrovane.Toolkit

// A run's status chip, 18 points square: a spinner while it runs, a glowing green dot
// when it succeeded, a red exclamation mark when it failed.
Item {
    id: root

    // "running", "success" or "failure".
    property string phase

    implicitWidth: 18
    implicitHeight: 18

    LauncherCircularProgressIndicator {
        anchors.centerIn: parent
        visible: root.phase === "running"
        size: 15
    }

    Item {
        anchors.fill: parent
        visible: root.phase === "success"

        Repeater {
            // The dot's glow, fading outward.
            model: [{ side: 20, opacity: 0.12 }, { side: 14, opacity: 0.22 }]

            Rectangle {
                required property var modelData
                anchors.centerIn: parent
                width: modelData.side
                height: width
                radius: width / 2
                color: LauncherPalette.green
                opacity: modelData.opacity
            }
        }

        Rectangle {
            anchors.centerIn: parent
            width: 8
            height: 8
            radius: 4
            color: LauncherPalette.green
        }
    }

    Symbol {
        name: "exclamationmark.circle.fill"
        anchors.centerIn: parent
        visible: root.phase === "failure"
        pixelSize: 15
        color: LauncherPalette.red
    }
}
