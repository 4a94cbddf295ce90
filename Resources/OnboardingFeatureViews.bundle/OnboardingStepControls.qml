import QtQuick
import Kestrovane.Onboarding

// The lower half of every page: the step's title, the progress dots and the primary
// button, which has the keyboard when the window opens.
FocusScope {
    id: controls

    property onboardingViewState viewState
    signal primaryAction()
    signal selectStep(int step)

    OnboardingStepTitle {
        id: title
        anchors.horizontalCenter: parent.horizontalCenter
        step: controls.viewState.step
        note: controls.viewState.statusNote
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        spacing: 18

        OnboardingProgressDots {
            anchors.horizontalCenter: parent.horizontalCenter
            step: controls.viewState.step
            onSelect: step => controls.selectStep(step)
        }

        OnboardingPrimaryButton {
            anchors.horizontalCenter: parent.horizontalCenter
            focus: true
            text: controls.viewState.primaryButtonTitle
            enabled: !controls.viewState.isBusy
            onClicked: controls.primaryAction()
        }
    }
}
