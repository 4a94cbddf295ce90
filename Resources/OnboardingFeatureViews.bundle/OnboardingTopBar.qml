import QtQuick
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

    OnboardingButton {
        id: skip
        anchors.right: parent.right
        y: bar.topPadding + (36 - height) / 2
        kind: "symbol"
        symbol: "xmark"
        help: "Skip onboarding"
        onClicked: bar.skip()
    }
}
