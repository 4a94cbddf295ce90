import QtQuick
import Kestrovane.Onboarding

// The step's action: the white capsule with an arrow, 320 by 36 inside its padding.
OnboardingButton {
    width: 320 + 24
    height: 36 + 12
    kind: "primary"
    showsArrow: true
    textSize: 15
}
