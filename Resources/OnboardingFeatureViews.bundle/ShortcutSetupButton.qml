import QtQuick
import QtQuick.Controls
import Kestrovane.Onboarding

// A button of the shortcut setup's action area: "primary" is the onboarding's white
// capsule, "bordered" a large outlined one, "plain" text only, "later" the small
// secondary "I’ll do this later" with the tooltip that tells where to reopen it.
Item {
    id: button

    property string title
    property string style: "primary"
    readonly property bool isText: style === "plain" || style === "later"
    signal clicked()

    height: style === "primary" ? 38 : style === "bordered" ? 34 : label.implicitHeight + 4
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: button.clicked()

    Rectangle {
        anchors.fill: parent
        visible: !button.isText
        radius: button.style === "primary" ? height / 2 : 8
        color: button.style === "primary" ? Qt.rgba(1, 1, 1, area.pressed ? 0.86 : 0.96)
                                          : Qt.rgba(1, 1, 1, area.pressed ? 0.16 : area.containsMouse ? 0.12 : 0.08)
        border.width: 1
        border.color: button.style === "primary" ? "white" : Qt.rgba(1, 1, 1, 0.18)
    }

    Text {
        id: label
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 16
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: button.title
        color: button.style === "primary" ? OnboardingViewRules.ink
               : button.style === "later" ? Qt.rgba(1, 1, 1, area.containsMouse ? 0.8 : 0.6)
               : Qt.rgba(1, 1, 1, area.containsMouse ? 1 : 0.9)
        font.pixelSize: button.style === "primary" ? 14 : button.style === "later" ? 12 : 13
        font.weight: button.style === "primary" ? Font.DemiBold : Font.Normal
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
        ToolTip.visible: button.style === "later" && containsMouse
        ToolTip.delay: 500
        ToolTip.text: "Reopen from Settings → General → Shortcut setup"
    }
}
