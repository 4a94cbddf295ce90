/*
 * Names the outcome of routing one key intent as a variant, so that choosing a surface stays apart
 * from acting on it. Structs with a payload pass on the step, seconds, index or direction of the
 * intent; the empty ones say everything by their type. Equality compares the alternative first and
 * then the payload, so moves by the same step on two surfaces are different routes. A
 * default-constructed route is MediaTrack with `next`, the first alternative, and not a neutral
 * value.
 */
#pragma once

#include "MediaFeature/MediaPlaybackTrackChangeDirection.hpp"

#include <variant>

namespace kestrovane {

// The one surface that consumes a key intent, or the verdict that the key is
// swallowed (Handled) or left to the focused text control (Unhandled).
namespace LauncherKeyIntentRoutes {
struct MediaTrack {
    MediaPlaybackTrackChangeDirection direction = MediaPlaybackTrackChangeDirection::next;
    bool operator==(const MediaTrack&) const = default;
};
struct MediaSeek {
    double seconds = 0;
    bool operator==(const MediaSeek&) const = default;
};
struct ExecuteVisibleCommand {
    int index = 0;
    bool operator==(const ExecuteVisibleCommand&) const = default;
};
// The step can come from a selection move or a focus move: with the palette open, a backward focus
// move gives MoveActionSelection{-1}, just as a selection move of -1 does.
struct MoveActionSelection {
    int step = 0;
    bool operator==(const MoveActionSelection&) const = default;
};
struct MoveSystemMenuSelection {
    int step = 0;
    bool operator==(const MoveSystemMenuSelection&) const = default;
};
struct MoveCommandSelection {
    int step = 0;
    bool operator==(const MoveCommandSelection&) const = default;
};

// Each use defines one struct without fields; its defaulted == makes any two values equal, and
// std::variant's own == needs one for each alternative. The semicolon is left to the place of use,
// and the macro is undefined after the last one so that it does not leak into including files.
#define KESTROVANE_EMPTY_ROUTE(Name)                                                                                   \
    struct Name {                                                                                                      \
        bool operator==(const Name&) const = default;                                                                  \
    }
KESTROVANE_EMPTY_ROUTE(CloseDetail);
KESTROVANE_EMPTY_ROUTE(CopyDetail);
KESTROVANE_EMPTY_ROUTE(MediaPlayPause);
KESTROVANE_EMPTY_ROUTE(RemoveSelectedClipboardHistoryItem);
KESTROVANE_EMPTY_ROUTE(OpenActions);
KESTROVANE_EMPTY_ROUTE(OpenSettings);
KESTROVANE_EMPTY_ROUTE(ConfirmAction);
KESTROVANE_EMPTY_ROUTE(ConfirmSystemMenuAction);
KESTROVANE_EMPTY_ROUTE(SubmitAuth);
KESTROVANE_EMPTY_ROUTE(SubmitForm);
KESTROVANE_EMPTY_ROUTE(PerformCameraPrimaryAction);
KESTROVANE_EMPTY_ROUTE(ConfirmSelection);
KESTROVANE_EMPTY_ROUTE(CloseActions);
KESTROVANE_EMPTY_ROUTE(CloseSystemMenu);
KESTROVANE_EMPTY_ROUTE(CloseAuth);
KESTROVANE_EMPTY_ROUTE(CloseForm);
// Leaves the camera preview or an opened tracking command; a command scope has its own route
// below.
KESTROVANE_EMPTY_ROUTE(NavigateBack);
KESTROVANE_EMPTY_ROUTE(NavigateBackFromCommandScope);
KESTROVANE_EMPTY_ROUTE(Dismiss);
KESTROVANE_EMPTY_ROUTE(Handled);
KESTROVANE_EMPTY_ROUTE(Unhandled);
#undef KESTROVANE_EMPTY_ROUTE
} // namespace LauncherKeyIntentRoutes

using LauncherKeyIntentRoute = std::variant<
    LauncherKeyIntentRoutes::MediaTrack, LauncherKeyIntentRoutes::MediaSeek,
    LauncherKeyIntentRoutes::ExecuteVisibleCommand, LauncherKeyIntentRoutes::MoveActionSelection,
    LauncherKeyIntentRoutes::MoveSystemMenuSelection, LauncherKeyIntentRoutes::MoveCommandSelection,
    LauncherKeyIntentRoutes::CloseDetail, LauncherKeyIntentRoutes::CopyDetail, LauncherKeyIntentRoutes::MediaPlayPause,
    LauncherKeyIntentRoutes::RemoveSelectedClipboardHistoryItem, LauncherKeyIntentRoutes::OpenActions,
    LauncherKeyIntentRoutes::OpenSettings, LauncherKeyIntentRoutes::ConfirmAction,
    LauncherKeyIntentRoutes::ConfirmSystemMenuAction, LauncherKeyIntentRoutes::SubmitAuth,
    LauncherKeyIntentRoutes::SubmitForm, LauncherKeyIntentRoutes::PerformCameraPrimaryAction,
    LauncherKeyIntentRoutes::ConfirmSelection, LauncherKeyIntentRoutes::CloseActions,
    LauncherKeyIntentRoutes::CloseSystemMenu, LauncherKeyIntentRoutes::CloseAuth, LauncherKeyIntentRoutes::CloseForm,
    LauncherKeyIntentRoutes::NavigateBack, LauncherKeyIntentRoutes::NavigateBackFromCommandScope,
    LauncherKeyIntentRoutes::Dismiss, LauncherKeyIntentRoutes::Handled, LauncherKeyIntentRoutes::Unhandled>;

} // namespace kestrovane
