/*
 * Carries one key press as a value: a variant with a small struct per kind of request, holding a
 * payload only where the press has an amount, an index or a direction. LauncherKeyIntentRouter
 * turns it into a route. Its general table names each alternative without a catch-all, so a new
 * one must be handled there before the code compiles, while its camera table would swallow it as
 * Handled.
 */
#pragma once

#include "MediaFeature/MediaPlaybackTrackChangeDirection.hpp"

#include <variant>

namespace kestrovane {

// What one key press in the launcher panel asks for, once no action shortcut took it.
namespace LauncherKeyIntents {
struct MoveSelection {
    int step = 0;
    bool operator==(const MoveSelection&) const = default;
};
// With a menu open, the router reads this as a step of -1 when `backward` is set and 1 otherwise;
// with none open, the camera and general tables drop the direction and open the actions.
struct MoveFocus {
    bool backward = false;
    bool operator==(const MoveFocus&) const = default;
};
struct ExecuteVisibleCommand {
    int index = 0;
    bool operator==(const ExecuteVisibleCommand&) const = default;
};
struct MediaSeek {
    double seconds = 0;
    bool operator==(const MediaSeek&) const = default;
};
struct MediaTrack {
    MediaPlaybackTrackChangeDirection direction = MediaPlaybackTrackChangeDirection::next;
    bool operator==(const MediaTrack&) const = default;
};
struct Confirm {
    bool operator==(const Confirm&) const = default;
};
struct InsertLineBreak {
    bool operator==(const InsertLineBreak&) const = default;
};
struct Cancel {
    bool operator==(const Cancel&) const = default;
};
struct Copy {
    bool operator==(const Copy&) const = default;
};
struct Remove {
    bool operator==(const Remove&) const = default;
};
struct OpenActions {
    bool operator==(const OpenActions&) const = default;
};
struct OpenSettings {
    bool operator==(const OpenSettings&) const = default;
};
struct MediaPlayPause {
    bool operator==(const MediaPlayPause&) const = default;
};
} // namespace LauncherKeyIntents

using LauncherKeyIntent =
    std::variant<LauncherKeyIntents::MoveSelection, LauncherKeyIntents::MoveFocus,
                 LauncherKeyIntents::ExecuteVisibleCommand, LauncherKeyIntents::MediaSeek,
                 LauncherKeyIntents::MediaTrack, LauncherKeyIntents::Confirm, LauncherKeyIntents::InsertLineBreak,
                 LauncherKeyIntents::Cancel, LauncherKeyIntents::Copy, LauncherKeyIntents::Remove,
                 LauncherKeyIntents::OpenActions, LauncherKeyIntents::OpenSettings, LauncherKeyIntents::MediaPlayPause>;

} // namespace kestrovane
