import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Onboarding

// The step's artwork, fitted into 450 by 280. Unless the desktop reduces motion it
// rises into place while fading in, rests, and vanishes quickly, over and over; a step
// change starts it again. Dragging it moves the window.
Item {
    id: illustration

    property int step: 0
    property real v: LauncherViewEnvironment.reducesMotion ? 1 : 0

    width: 450
    height: 280
    Accessible.ignored: true

    Image {
        anchors.fill: parent
        source: "qrc:/OnboardingFeatureViews.bundle/" + OnboardingViewRules.stepText(illustration.step).illustration + ".svg"
        sourceSize.width: 450
        sourceSize.height: 280
        fillMode: Image.PreserveAspectFit
        smooth: true
        opacity: illustration.v
        transform: Translate { y: (1 - illustration.v) * 14 }
        scale: 0.97 + 0.03 * illustration.v
    }

    SequentialAnimation {
        id: cycle
        running: !LauncherViewEnvironment.reducesMotion && illustration.visible
        loops: Animation.Infinite
        onRunningChanged: if (!running) illustration.v = 1

        NumberAnimation { target: illustration; property: "v"; from: 0; to: 1; duration: 550; easing.type: Easing.InOutCubic }
        PauseAnimation { duration: 3000 }
        NumberAnimation { target: illustration; property: "v"; from: 1; to: 0; duration: 180 }
    }

    onStepChanged: if (cycle.running) cycle.restart()

    MouseArea {
        anchors.fill: parent
        onPressed: illustration.Window.window && illustration.Window.window.startSystemMove()
    }
}
