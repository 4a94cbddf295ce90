/*
 * Turns one player and the step's state into the text and control of that player's row. The status
 * line follows the player's own status alone, while the control also depends on whose request is
 * in flight.
 */
#include "OnboardingFeature/OnboardingMediaRowContent.hpp"

namespace kestrovane {

using Status = OnboardingPermissionStatus;

OnboardingMediaRowContent OnboardingMediaRowContent::of(const OnboardingMediaApplication& application,
                                                        const OnboardingMediaAccessState& state) {
    const bool refused = application.status == Status::denied || application.status == Status::restricted;
    OnboardingMediaRowContent row;
    switch (application.status) {
    case Status::notDetermined:
        row.statusLine = "Allow playback controls";
        break;
    case Status::authorized:
        row.statusLine = "Connected";
        break;
    case Status::denied:
    case Status::restricted:
        row.statusLine = "Enable in Automation settings";
        break;
    case Status::partial:
        row.statusLine = "Couldn\u2019t connect. Try again.";
        break;
    }
    // Tested before the request, so an authorized player keeps its check mark even while its own
    // request is still in flight.
    if (application.status == Status::authorized) {
        row.control = Control::checkmark;
        row.accessibilityLabel = "Connected";
    } else if (state.isRequesting() && state.requestingID() == application.id) {
        row.control = Control::progress;
    } else {
        row.control = refused ? Control::settingsButton : Control::allowButton;
        row.controlTitle = refused ? "Settings" : "Allow";
        row.accessibilityLabel = (refused ? "Open Automation settings for " : "Allow control of ") + application.name;
        // One request at a time: while player A's is in flight, B's button is shown but disabled.
        row.isControlEnabled = !state.isRequesting();
    }
    return row;
}

} // namespace kestrovane
