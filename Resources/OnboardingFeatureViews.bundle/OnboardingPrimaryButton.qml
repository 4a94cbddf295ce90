import QtQuick
import Kestrovane.Onboarding

// The step's action: the white capsule with an arrow, 320 by 36 inside its padding. A
// request in flight disables it; the keyboard comes back to it once it can act again,
// and so does its ring when it had one.
OnboardingButton {
    id: root

    property bool wasRingedBeforeBusy: false

    width: 320 + 24
    height: 36 + 12
    kind: "primary"
    showsArrow: true
    textSize: 15
    onVisualFocusChanged: if (!visualFocus && !enabled) wasRingedBeforeBusy = true
    onEnabledChanged: {
        if (enabled && wasRingedBeforeBusy) {
            wasRingedBeforeBusy = false
            if (activeFocus)
                focusReason = Qt.TabFocusReason
        }
    }
}
