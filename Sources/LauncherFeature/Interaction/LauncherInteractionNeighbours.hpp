#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "LauncherFeature/Navigation/LauncherMediaSelectionContext.hpp"
#include "MediaFeature/MediaPlaybackValues.hpp"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

// What the now-playing suggestion reports.
struct LauncherMediaInteractionEvent {
    struct PlaybackChanged {
        bool isAvailable = false;
    };
    struct StatusChanged {
        std::string text;
    };
    struct CloseActions {};
    // Something the user asked for did not happen: `subject` names it, `reason` says why.
    struct Failed {
        std::string subject;
        std::string reason;
    };

    std::variant<PlaybackChanged, StatusChanged, CloseActions, Failed> value;

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }
};

// What the interaction asks of the now-playing suggestion.
struct LauncherMediaInteraction {
    std::function<bool(const LauncherMediaSelectionContext&)> isSuggestionAvailable;
    // The palette actions for the current playback.
    std::function<std::vector<LauncherAction>()> actions;
    // The now-playing row's own action: runs `dismiss`, then opens the player.
    std::function<void(std::function<void()> dismiss)> openPlayer;
    // Performs a media action; false for any other action. `dismiss` hides the
    // launcher for the opening row that dismisses it.
    std::function<bool(const LauncherAction& action, bool isMediaRowSelected, const std::function<void()>& dismiss)>
        perform;
    std::function<std::optional<MediaPlaybackSnapshot>()> playback;
    std::function<std::optional<MediaPlaybackTrackChangeDirection>()> trackChangeDirection;
    // Calls `changed` whenever `playback` or `trackChangeDirection` differs; observing
    // stops with the connection.
    std::function<SignalConnection(std::function<void()> changed)> observe;
    std::function<void(MediaPlaybackTrackChangeDirection)> changeTrack;
    std::function<void(double seconds)> seek;
    std::function<void()> playPause;
    std::function<void()> startPolling;
    std::function<void()> stop;
    // The relay installs its handler here, and an empty one to disconnect.
    std::function<void(std::function<void(const LauncherMediaInteractionEvent&)>)> setOnEvent;

    // Nothing plays: no suggestion, no actions, every control ignored.
    [[nodiscard]] static LauncherMediaInteraction inert();
};

// What the interaction asks of the camera preview.
struct LauncherCameraInteraction {
    std::function<bool()> isCommandPresented;
    // The camera's actions for its current phase, the primary one first.
    std::function<std::vector<LauncherAction>()> actions;
    // Takes the camera actions (openCamera only with a command); false for the rest.
    std::function<bool(const CommandAction&, const std::optional<LauncherCommand>&)> perform;
    std::function<void()> activate;
    std::function<void()> deactivate;

    [[nodiscard]] static LauncherCameraInteraction inert();
};

} // namespace kestrovane
