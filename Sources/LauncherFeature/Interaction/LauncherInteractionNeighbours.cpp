/*
 * Supplies media and camera interactions whose closures can all be called but report no
 * suggestion, no actions and no playback.
 */
#include "LauncherFeature/Interaction/LauncherInteractionNeighbours.hpp"

namespace kestrovane {

// Designated initializers must follow the order in which the members are declared, so reordering
// the struct means reordering this list.
LauncherMediaInteraction LauncherMediaInteraction::inert() {
    return {
        .isSuggestionAvailable = [](const LauncherMediaSelectionContext&) { return false; },
        .actions = [] { return std::vector<LauncherAction>(); },
        .openPlayer =
            [](std::function<void()> dismiss) {
                // The one closure here with an effect: no player opens, but the caller's dismiss
                // still runs if it gave one.
                if (dismiss) {
                    dismiss();
                }
            },
        .perform = [](const LauncherAction&, bool, const std::function<void()>&) { return false; },
        .playback = [] { return std::optional<MediaPlaybackSnapshot>(); },
        .trackChangeDirection = [] { return std::optional<MediaPlaybackTrackChangeDirection>(); },
        .observe = [](const std::function<void()>&) { return SignalConnection(); },
        .changeTrack = [](MediaPlaybackTrackChangeDirection) {},
        .seek = [](double) {},
        .playPause = [] {},
        .startPolling = [] {},
        .stop = [] {},
        .setOnEvent = [](std::function<void(const LauncherMediaInteractionEvent&)>) {},
    };
}

// As actions() is empty, the key for the primary camera action, which takes the first entry, finds
// nothing to run.
LauncherCameraInteraction LauncherCameraInteraction::inert() {
    return {
        .isCommandPresented = [] { return false; },
        .actions = [] { return std::vector<LauncherAction>(); },
        .perform = [](const CommandAction&, const std::optional<LauncherCommand>&) { return false; },
        .activate = [] {},
        .deactivate = [] {},
    };
}

} // namespace kestrovane
