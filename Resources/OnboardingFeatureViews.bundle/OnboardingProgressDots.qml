pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrovane.Toolkit
import Kestrovane.Onboarding

// One dot per step, the current one wide and pink; any dot can be chosen at any time,
// by a click or, once Tab reaches it, by Space, Return or Enter.
Row {
    id: dots

    property int step: 0
    signal select(int step)

    spacing: 4

    Repeater {
        model: 4

        AbstractButton {
            id: dot

            required property int index
            readonly property bool isCurrent: index === dots.step
            readonly property string label: OnboardingViewRules.stepText(index).progressLabel

            width: capsule.width + 12
            height: 6 + 12
            Accessible.name: label
            Accessible.description: isCurrent ? "Current step" : ""
            onClicked: dots.select(index)
            Keys.onReturnPressed: dots.select(index)
            Keys.onEnterPressed: dots.select(index)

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
                color: dot.isCurrent ? OnboardingViewRules.pink
                                     : Qt.rgba(1, 1, 1, dot.hovered || dot.visualFocus ? 0.45 : 0.22)

                FocusRing {
                    shown: dot.visualFocus
                    controlRadius: 3
                    border.color: OnboardingViewRules.pink
                }
            }

            OnboardingToolTip {
                visible: dot.hovered || dot.visualFocus
                text: dot.label
            }
        }
    }
}
