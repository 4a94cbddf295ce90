pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Launcher

// The playing indicator: four thin bars pulsing out of step about the middle line,
// white at the top melting into the tint with a soft glow of it, and a short nudge
// sideways when the track changes.
Item {
    id: root

    property color tint: "white"
    // Identifies the track shown; a change to another one nudges the bars.
    property string playbackID: ""
    // "previous", "next", or empty.
    property string trackChangeDirection: ""

    function tinted(alpha) {
        return Qt.rgba(tint.r, tint.g, tint.b, alpha)
    }

    implicitWidth: 16
    implicitHeight: 18

    MediaPlaybackVisualizerMotion {
        id: motion
        playbackID: root.playbackID
        trackChangeDirection: root.trackChangeDirection
        onNudge: (translationFromX) => {
            nudgeShift.from = translationFromX
            nudgeAnimation.restart()
        }
    }

    Item {
        id: bars
        anchors.fill: parent
        transform: Translate {
            id: shift
        }

        Repeater {
            model: motion.barCount

            Item {
                id: bar

                required property int index
                readonly property list<mediaLevelStepValue> steps: motion.levelSteps
                readonly property int duration: motion.levelDuration(index)

                x: motion.barCenterX(root.width, index) - width / 2
                y: (root.height - height) / 2
                width: motion.barWidth
                height: motion.maxHeight
                transform: Scale {
                    id: level
                    origin.x: bar.width / 2
                    origin.y: bar.height / 2
                    yScale: bar.steps[bar.steps.length - 1].scale
                }

                Rectangle {
                    // The glow around the bar.
                    anchors.fill: parent
                    anchors.margins: -1
                    radius: 2
                    color: root.tinted(motion.shadowTintAlpha / 2)
                }

                Rectangle {
                    anchors.fill: parent
                    radius: 1
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.rgba(1, 1, 1, motion.gradientWhiteAlpha) }
                        GradientStop { position: 1; color: root.tinted(motion.gradientTintAlpha) }
                    }
                }

                SequentialAnimation {
                    // Pulsing only where it can be seen: a hidden panel draws nothing.
                    running: root.visible && root.Window.visibility !== Window.Hidden

                    PauseAnimation { duration: motion.levelBeginOffset(bar.index) }
                    SequentialAnimation {
                        loops: Animation.Infinite

                        NumberAnimation { target: level; property: "yScale"; to: bar.steps[0].scale; duration: bar.steps[0].fraction * bar.duration; easing.type: Easing.InOutSine }
                        NumberAnimation { target: level; property: "yScale"; to: bar.steps[1].scale; duration: bar.steps[1].fraction * bar.duration; easing.type: Easing.InOutSine }
                        NumberAnimation { target: level; property: "yScale"; to: bar.steps[2].scale; duration: bar.steps[2].fraction * bar.duration; easing.type: Easing.InOutSine }
                        NumberAnimation { target: level; property: "yScale"; to: bar.steps[3].scale; duration: bar.steps[3].fraction * bar.duration; easing.type: Easing.InOutSine }
                        NumberAnimation { target: level; property: "yScale"; to: bar.steps[4].scale; duration: bar.steps[4].fraction * bar.duration; easing.type: Easing.InOutSine }
                        NumberAnimation { target: level; property: "yScale"; to: bar.steps[5].scale; duration: bar.steps[5].fraction * bar.duration; easing.type: Easing.InOutSine }
                        NumberAnimation { target: level; property: "yScale"; to: bar.steps[6].scale; duration: bar.steps[6].fraction * bar.duration; easing.type: Easing.InOutSine }
                        NumberAnimation { target: level; property: "yScale"; to: bar.steps[7].scale; duration: bar.steps[7].fraction * bar.duration; easing.type: Easing.InOutSine }
                    }
                }
            }
        }
    }

    ParallelAnimation {
        id: nudgeAnimation

        NumberAnimation {
            id: nudgeShift
            target: shift
            property: "x"
            to: 0
            duration: motion.nudgeDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: motion.nudgeCurve
        }
        NumberAnimation {
            target: bars
            property: "scale"
            from: motion.nudgeScaleFrom
            to: 1
            duration: motion.nudgeDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: motion.nudgeCurve
        }
        SequentialAnimation {
            NumberAnimation {
                target: bars
                property: "opacity"
                from: 1
                to: motion.nudgeOpacityLow
                duration: motion.nudgeDuration * motion.nudgeOpacityLowAt
            }
            NumberAnimation {
                target: bars
                property: "opacity"
                to: 1
                duration: motion.nudgeDuration * (1 - motion.nudgeOpacityLowAt)
            }
        }
    }
}
