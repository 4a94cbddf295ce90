pragma ComponentBehavior: Bound

import QtQuick
import Kestrovane.Launcher

// The query field's caret: a white capsule 2 × 26 with a cyan glow that breathes
// from full strength to 0.18 and back every 1.16 s while the user types. The breath
// moves in steps of its own, about twenty a second, and only this item's opacity
// changes, so each step redraws the caret's small area and nothing around it. Between
// steps only pauses wait, so Qt's animation clock and the window sleep. A few seconds
// after the last key, or once its window is hidden or inactive, it rests at full
// strength, so an idle panel draws nothing.
Item {
    id: root

    // Keeps the glow breathing for a while; called on every edit of the field.
    function wake() {
        root.typing = true
        settle.restart()
    }

    function breatheOn() {
        root.step = (root.step + 1) % LauncherSceneRules.glowStepsPerBreath()
    }

    property bool typing: false
    // The step of the current breath the glow shows.
    property int step

    implicitWidth: 2
    implicitHeight: 26
    opacity: LauncherSceneRules.glowOpacity(root.step)

    Timer {
        id: settle
        objectName: "settle"
        interval: 4000
        onTriggered: root.typing = false
    }

    // Three steps of the breath at a time: their lengths come to a whole number of
    // milliseconds, so the breath keeps its length however long it goes on.
    SequentialAnimation {
        objectName: "breathing"
        running: root.typing && root.visible && root.Window.active && root.Window.visibility !== Window.Hidden
        loops: Animation.Infinite
        onStopped: root.step = 0

        PauseAnimation {
            duration: LauncherSceneRules.glowStepDuration(0)
        }
        ScriptAction {
            script: root.breatheOn()
        }
        PauseAnimation {
            duration: LauncherSceneRules.glowStepDuration(1)
        }
        ScriptAction {
            script: root.breatheOn()
        }
        PauseAnimation {
            duration: LauncherSceneRules.glowStepDuration(2)
        }
        ScriptAction {
            script: root.breatheOn()
        }
    }

    // The glow without blur: widening capsules of fading cyan.
    Repeater {
        model: [{"spread": 10, "alpha": 0.10}, {"spread": 6, "alpha": 0.18}, {"spread": 3, "alpha": 0.32}]
        Rectangle {
            required property var modelData
            anchors.centerIn: parent
            width: root.width + 2 * modelData.spread
            height: root.height + modelData.spread
            radius: width / 2
            color: Qt.rgba(0.64, 0.98, 1.0, modelData.alpha)
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "white"
    }
}
