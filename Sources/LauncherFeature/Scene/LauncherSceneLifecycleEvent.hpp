/*
 * Defines the plain values that pass between the two halves of the scene lifecycle: events say
 * what happened, directives say what to do about it. The lifecycle modifier turns one event into a
 * list of directives and runs them in list order. Both sets are closed variants visited with one
 * handler per type, so a new alternative needs a handler there too.
 */
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace kestrovane {

// The moments of the scene surface's life that the lifecycle reacts to.
namespace LauncherSceneLifecycleEvents {
// With `allowsFocus` false the key handler is still installed and loading still updated, but no
// focus is requested.
struct Appeared {
    bool isLoading = false;
    bool allowsFocus = false;
    bool operator==(const Appeared&) const = default;
};
// The presentation's revision or its document flag changed.
struct PresentationChanged {
    bool hasPresentedDocument = false;
    bool operator==(const PresentationChanged&) const = default;
};
// Carries the document flag as well because either one keeps the search field unfocused: closing
// the palette over an open document still releases focus.
struct ActionPaletteVisibilityChanged {
    bool isVisible = false;
    bool hasPresentedDocument = false;
    bool operator==(const ActionPaletteVisibilityChanged&) const = default;
};
// Both ids are needed to tell a close from a switch. Going from "a" to none gives focus back to
// the search field; going from "a" to "b" only resets the selected timeline event.
struct OpenedTrackingCommandChanged {
    std::optional<std::string> oldID;
    std::optional<std::string> newID;
    bool operator==(const OpenedTrackingCommandChanged&) const = default;
};
struct LoadingChanged {
    bool isLoading = false;
    bool operator==(const LoadingChanged&) const = default;
};
struct TrackingEventCountChanged {
    int count = 0;
    bool operator==(const TrackingEventCountChanged&) const = default;
};
struct Disappeared {
    bool operator==(const Disappeared&) const = default;
};
// Needs no id: whatever the new answer is, the expansion and selections made for the old one are
// reset.
struct InlineResultChanged {
    bool operator==(const InlineResultChanged&) const = default;
};
struct ExpandedTrackingChanged {
    bool operator==(const ExpandedTrackingChanged&) const = default;
};
struct QueryChanged {
    bool operator==(const QueryChanged&) const = default;
};
} // namespace LauncherSceneLifecycleEvents

using LauncherSceneLifecycleEvent =
    std::variant<LauncherSceneLifecycleEvents::Appeared, LauncherSceneLifecycleEvents::PresentationChanged,
                 LauncherSceneLifecycleEvents::ActionPaletteVisibilityChanged,
                 LauncherSceneLifecycleEvents::OpenedTrackingCommandChanged,
                 LauncherSceneLifecycleEvents::LoadingChanged, LauncherSceneLifecycleEvents::TrackingEventCountChanged,
                 LauncherSceneLifecycleEvents::Disappeared, LauncherSceneLifecycleEvents::InlineResultChanged,
                 LauncherSceneLifecycleEvents::ExpandedTrackingChanged, LauncherSceneLifecycleEvents::QueryChanged>;

// What the lifecycle asks the scene surface to do, in the order given.
namespace LauncherSceneLifecycleDirectives {
// `force` first clears existing focus, so it is applied again.
struct FocusSearch {
    bool force = false;
    bool operator==(const FocusSearch&) const = default;
};
struct UpdateLoading {
    bool isLoading = false;
    bool operator==(const UpdateLoading&) const = default;
};
struct ClampTrackingSelection {
    int eventCount = 0;
    bool operator==(const ClampTrackingSelection&) const = default;
};
// Hands the key bridge a handler built from the current inputs, not from the event that asked for
// it.
struct InstallKeyHandler {
    bool operator==(const InstallKeyHandler&) const = default;
};
// Does nothing unless a handler was installed before.
struct RemoveKeyHandler {
    bool operator==(const RemoveKeyHandler&) const = default;
};
struct ReleaseSearchFocus {
    bool operator==(const ReleaseSearchFocus&) const = default;
};
// Cancels the pending search-focus task.
struct CancelTasks {
    bool operator==(const CancelTasks&) const = default;
};
} // namespace LauncherSceneLifecycleDirectives

using LauncherSceneLifecycleDirective =
    std::variant<LauncherSceneLifecycleDirectives::FocusSearch, LauncherSceneLifecycleDirectives::UpdateLoading,
                 LauncherSceneLifecycleDirectives::ClampTrackingSelection,
                 LauncherSceneLifecycleDirectives::InstallKeyHandler,
                 LauncherSceneLifecycleDirectives::RemoveKeyHandler,
                 LauncherSceneLifecycleDirectives::ReleaseSearchFocus, LauncherSceneLifecycleDirectives::CancelTasks>;

} // namespace kestrovane
