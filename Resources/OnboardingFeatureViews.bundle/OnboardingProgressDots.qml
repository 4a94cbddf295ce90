pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrovane.Toolkit
import Kestrovane.Onboarding

// One dot per step, the current one wide and pink; any dot can be clicked at any time.
Row {
    id: dots

    property int step: 0
    signal select(int step)

    spacing: 4

    Repeater {
        model: 4

        Item {
            id: dot

            required property int index
            readonly property bool isCurrent: index === dots.step
            readonly property string label: OnboardingViewRules.stepText(index).progressLabel

            width: capsule.width + 12
            height: 6 + 12
            Accessible.role: Accessible.Button
            Accessible.name: label
            Accessible.description: isCurrent ? "Current step" : ""
            Accessible.onPressAction: dots.select(index)

            LauncherSpring {
                id: stretch
                target: dot.isCurrent ? 24 : 6
                response: 0.42
                dampingFraction: 0.86
            }

            Rectangle {
                id: capsule
                x: 6
                y: 6
                width: stretch.value
                height: 6
                radius: 3
                color: dot.isCurrent ? OnboardingViewRules.pink : Qt.rgba(1, 1, 1, 0.22)
            }

            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                onClicked: dots.select(dot.index)
                ToolTip.visible: containsMouse
                ToolTip.delay: 500
                ToolTip.text: dot.label
            }
        }
    }
}
