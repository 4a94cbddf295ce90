import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Onboarding

// The white capsule with the step's action; it dims while pressed and, unless the
// desktop reduces motion, shrinks a little with a spring.
Item {
    id: button

    property string title
    signal clicked()

    width: 320 + 24
    height: 36 + 12
    opacity: enabled ? 1 : 0.55
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: if (enabled) button.clicked()

    LauncherSpring {
        id: press
        target: area.pressed && !LauncherViewEnvironment.reducesMotion ? 0.98 : 1
        response: 0.25
        dampingFraction: 0.75
    }
    scale: press.value

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, area.pressed ? 0.86 : 0.96)
        border.width: 0.8
        border.color: "white"
    }

    Row {
        anchors.centerIn: parent
        spacing: 12

        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: button.title
            color: OnboardingViewRules.ink
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow.right"
            pixelSize: 12
            color: OnboardingViewRules.ink
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: button.enabled
        onClicked: button.clicked()
    }
}
