import QtQuick
import Kestrovane.Onboarding

// The onboarding window's content: the dark rounded backdrop, the top bar, the step's
// illustration (the music players on the last step) and the step controls. Always dark.
// Tab moves through the skip button, the players, the dots and the primary button;
// Return and Enter take the primary action unless another button has the keyboard.
FocusScope {
    id: root

    property onboardingViewState viewState
    // Null in a fixture: then nothing acts.
    property OnboardingViewAdapter adapter: null
    // Without a compositor the window is cut to these corners: keep them alike.
    readonly property real windowCornerRadius: 38

    width: 620
    height: 660
    focus: true
    Keys.onReturnPressed: primary()
    Keys.onEnterPressed: primary()

    function primary() {
        if (root.adapter && !root.viewState.isBusy)
            root.adapter.primaryAction()
    }

    OnboardingWindowBackground {
        anchors.fill: parent
        cornerRadius: root.windowCornerRadius
    }

    FocusScope {
        anchors.fill: parent
        focus: true

        OnboardingTopBar {
            id: topBar
            x: 30
            width: parent.width - 60
            topPadding: 26
            onSkip: if (root.adapter) root.adapter.skip()
        }

        Item {
            id: stepArea
            y: topBar.height
            width: parent.width
            height: 14 + 280

            OnboardingIllustration {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 14
                visible: root.viewState.step !== 3
                step: root.viewState.step
            }

            OnboardingMediaAccessView {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 14
                visible: root.viewState.step === 3
                viewState: root.viewState
                onRequestPlayer: id => { if (root.adapter) root.adapter.requestPlayer(id) }
                onReload: if (root.adapter) root.adapter.reloadPlayers()
            }
        }

        OnboardingStepControls {
            focus: true
            y: stepArea.y + stepArea.height + 4
            width: parent.width
            height: root.height - y - 30
            viewState: root.viewState
            onPrimaryAction: root.primary()
            onSelectStep: step => { if (root.adapter) root.adapter.selectStep(step) }
        }
    }

    // The rim, drawn inside the edge.
    Rectangle {
        anchors.fill: parent
        radius: root.windowCornerRadius
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }
}
