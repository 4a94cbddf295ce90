#pragma once

#include "KestrovaneCommandKit/CommandAuthDocument.hpp"
#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "MediaFeature/MediaPlaybackValues.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

class LauncherCommand;
struct LauncherSceneActions;
struct LauncherSceneSnapshot;

// The footer's actions capsule: what Return does, and whether the palette is open.
struct LauncherFooterActionSnapshot {
    bool isVisible = false; // the action palette is open
    std::string primaryActionTitle{};
    bool showsActionsShortcut = false; // not over an account panel, nor a form with one action
    bool hasAuthDocument = false;
    bool hasFormDocument = false;
    bool hasOpenedTrackingCommand = false;
    // Return has something to do: a document to submit or act on, a selected row or
    // an opened parcel. Without one the capsule is not offered.
    bool hasPrimaryAction = false;

    bool operator==(const LauncherFooterActionSnapshot&) const = default;
};

// Names and performs the primary action of the current situation.
namespace LauncherFooterActionRouter {

// The tracking closures answer whether they handled the request.
struct Actions {
    std::function<void()> submitAuth;
    std::function<void()> submitForm;
    std::function<bool()> openTrackingPage;
    std::function<bool()> openTrackingDetails;
    std::function<void()> executeSelected;
    std::function<void()> openActions; // closes the system menu first
};

// The first rule that applies: the account panel's or form's own title, the
// selected now-playing row's player, then by the selected command's category,
// action and content, else "Open Command".
[[nodiscard]] std::string primaryActionTitle(const std::optional<CommandAuthDocument>& authDocument,
                                             const std::optional<CommandFormDocument>& formDocument,
                                             bool isMediaSelected, const std::optional<MediaPlaybackSnapshot>& playback,
                                             const std::optional<LauncherCommand>& selectedCommand,
                                             bool hasOpenedTrackingCommand);
// Submits the account panel or the form; with an opened tracking command tries
// its carrier page, then its details; else runs the selected command.
void performPrimaryAction(const LauncherFooterActionSnapshot& snapshot, const Actions& actions);

// A presented detail document's first action names Return before the rules do.
[[nodiscard]] LauncherFooterActionSnapshot makeSnapshot(const LauncherSceneSnapshot& snapshot);
[[nodiscard]] Actions makeActions(const LauncherSceneActions& actions);

} // namespace LauncherFooterActionRouter

} // namespace kestrovane
