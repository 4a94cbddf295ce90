pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kestrovane.Onboarding

// "Set up", then "Try it": the current and earlier steps on pink badges, the next one
// dimmed, joined by a hairline; read aloud as one element.
RowLayout {
    id: indicator

    property list<shortcutSetupStepValue> steps
    property string label

    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Repeater {
        model: indicator.steps

        RowLayout {
            id: group

            required property shortcutSetupStepValue modelData
            required property int index
            readonly property color foreground: modelData.isUpcoming ? Qt.rgba(1, 1, 1, 0.4) : "white"

            spacing: 8
            Layout.fillWidth: index === 0

            Row {
                spacing: 6
                Accessible.ignored: true

                Rectangle {
                    width: 20
                    height: 20
                    radius: 10
                    color: group.modelData.isUpcoming ? Qt.rgba(1, 1, 1, 0.07)
                                                      : Qt.rgba(OnboardingViewRules.pink.r, OnboardingViewRules.pink.g,
                                                                OnboardingViewRules.pink.b, 0.22)

                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: group.modelData.badge
                        color: group.foreground
                        font.pixelSize: 10
                        font.bold: true
                    }
                }

                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: group.modelData.title
                    color: group.foreground
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }
            }

            // The connector after the first step takes the rest of the row.
            Rectangle {
                visible: group.index === 0
                Layout.fillWidth: true
                height: 1
                color: Qt.rgba(1, 1, 1, 0.12)
            }
        }
    }
}
