import QtQuick
import Kestrovane.Onboarding

// A button of the shortcut setup's action area by its page's style: "primary" is the
// onboarding's white capsule, "bordered" a large translucent box, "plain" text only,
// "later" the small secondary "I’ll do this later" whose tooltip tells where to reopen it.
OnboardingButton {
    property string style: "primary"

    height: style === "primary" ? 38 : style === "bordered" ? 34 : implicitHeight
    kind: style === "primary" ? "primary" : style === "bordered" ? "bordered" : "text"
    textSize: style === "primary" ? 14 : style === "later" ? 12 : 13
    textColor: Qt.rgba(1, 1, 1, style === "later" ? 0.6 : 0.9)
    help: style === "later" ? "Reopen from Settings → General → Shortcut setup" : ""
}
