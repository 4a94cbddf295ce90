import QtQuick
import Kestrovane.Onboarding

// The launcher's mark in the onboarding gradient; hidden from accessibility.
OnboardingBrandMarkImage {
    implicitWidth: 25
    implicitHeight: 25
    Accessible.ignored: true
}
