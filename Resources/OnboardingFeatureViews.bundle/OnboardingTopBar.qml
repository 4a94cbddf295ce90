import QtQuick
import QtQuick.Controls
import Kestrovane.Toolkit
import Kestrovane.Onboarding

// The brand on the left, which moves the window when dragged, and the skip button on the right.
Item {
    id: bar

    property real topPadding: 0
    signal skip()

    height: topPadding + 36

    Row {
        id: brand
        y: bar.topPadding + (36 - height) / 2
        spacing: 9

        OnboardingBrandMark {
            anchors.verticalCenter: parent.verticalCenter
        }

        // The period sits right after the word, in pink.
        Row {
            anchors.verticalCenter: parent.verticalCenter

            Text {
                textFormat: Text.PlainText
                id: word
                text: "Kestrovane"
                color: Qt.rgba(1, 1, 1, 0.94)
                font.pixelSize: 20
                font.bold: true
                font.letterSpacing: -0.7
            }

            Text {
                textFormat: Text.PlainText
                text: "."
                color: OnboardingViewRules.pink
                font: word.font
            }
        }
    }

    // The whole brand area, up to the skip button, drags the window.
    MouseArea {
        x: 0
        y: bar.topPadding
        width: skip.x - 9
        height: 36
        onPressed: bar.Window.window && bar.Window.window.startSystemMove()
    }

    Rectangle {
        id: skip
        anchors.right: parent.right
        y: bar.topPadding + (36 - height) / 2
        width: 28
        height: 28
        radius: 14
        color: skipArea.pressed ? Qt.rgba(1, 1, 1, 0.2) : skipArea.containsMouse ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(1, 1, 1, 0.09)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.16)
        Accessible.role: Accessible.Button
        Accessible.name: "Skip onboarding"
        Accessible.onPressAction: bar.skip()

        Symbol {
            anchors.centerIn: parent
            name: "xmark"
            pixelSize: 12
            color: Qt.rgba(1, 1, 1, 0.94)
        }

        MouseArea {
            id: skipArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: bar.skip()
            ToolTip.visible: containsMouse
            ToolTip.delay: 500
            ToolTip.text: "Skip onboarding"
        }
    }
}
