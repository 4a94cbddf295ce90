import QtQuick
import QtQuick.Controls
import Kestrovane.Toolkit
import Kestrovane.Onboarding

// A button of the onboarding and the shortcut setup, in one of their looks: "primary",
// the white capsule in ink that shrinks a little with a spring while pressed (unless the
// desktop reduces motion), optionally with an arrow; "bordered", a translucent rounded
// box; "text", words only, brighter while hovered; "symbol", a round translucent
// button showing `symbol`. Space, Return and Enter press it; the keyboard's focus shows
// as a pink ring; `help` is its tooltip.
AbstractButton {
    id: root

    property string kind: "primary"
    property string symbol
    property bool showsArrow: false
    property string help
    property real textSize: kind === "primary" ? 14 : 13
    property color textColor: Qt.rgba(1, 1, 1, 0.9)
    readonly property bool isPrimary: kind === "primary"

    implicitWidth: kind === "symbol" ? 28 : label.implicitWidth + 24
    implicitHeight: kind === "primary" ? 38 : kind === "bordered" ? 30 : kind === "symbol" ? 28 : label.implicitHeight + 6
    opacity: enabled ? 1 : (isPrimary ? 0.55 : 0.45)
    Accessible.name: kind === "symbol" ? help : text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    LauncherSpring {
        id: press
        target: root.isPrimary && root.down && !LauncherViewEnvironment.reducesMotion ? 0.98 : 1
        response: 0.25
        dampingFraction: 0.75
    }
    scale: press.value

    Rectangle {
        anchors.fill: parent
        visible: root.kind !== "text"
        radius: root.kind === "bordered" ? 8 : height / 2
        color: root.isPrimary ? Qt.rgba(1, 1, 1, root.down ? 0.86 : 0.96)
             : Qt.rgba(1, 1, 1, root.down ? 0.2 : root.hovered ? 0.14 : 0.09)
        border.width: root.isPrimary ? 0.8 : 1
        border.color: root.isPrimary ? "white" : Qt.rgba(1, 1, 1, 0.16)
    }

    Item {
        anchors.fill: parent

        Row {
            anchors.centerIn: parent
            spacing: 12
            visible: root.kind !== "symbol"

            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - 24 - (root.showsArrow ? 24 : 0))
                text: root.text
                elide: Text.ElideRight
                textFormat: Text.PlainText
                color: root.isPrimary ? OnboardingViewRules.ink
                     : root.kind === "text" && root.hovered ? "white" : root.textColor
                font.pixelSize: root.textSize
                font.weight: root.isPrimary ? Font.DemiBold : Font.Normal
            }

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.showsArrow
                name: "arrow.right"
                pixelSize: 12
                color: OnboardingViewRules.ink
            }
        }

        Symbol {
            anchors.centerIn: parent
            visible: root.kind === "symbol"
            name: root.symbol
            pixelSize: 12
            color: Qt.rgba(1, 1, 1, root.hovered ? 1 : 0.9)
        }
    }

    FocusRing {
        shown: root.visualFocus
        controlRadius: root.kind === "bordered" ? 8 : root.kind === "text" ? 4 : root.height / 2
        border.color: OnboardingViewRules.pink
    }

    // Below the button: a page's buttons stack downwards, so above it would cover the one
    // before ("I’ll do this later" under "Set up keyboard shortcut").
    OnboardingToolTip {
        y: root.height + 2
        visible: root.help.length > 0 && (root.hovered || root.visualFocus)
        text: root.help
    }
}
