#pragma once

#include "KestrovaneShared/Signal.hpp"
#include "LauncherFeature/Interaction/LauncherKeyIntent.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class LauncherCommand;
class LauncherCommandSelectionSession;
class LauncherModel;
class LauncherSearchInteractionCoordinator;
class LauncherSearchSession;
class LauncherStatusSession;

// What the launcher view reads of the launcher and the two things it may do to it:
// write the query and send intents.
struct LauncherViewSource {
    std::function<std::vector<LauncherCommand>()> displayedCommands;
    // The row acting as selected; none when no command is.
    std::function<std::optional<std::string>()> selectedCommandID;
    std::function<std::string()> query;
    std::function<std::string()> statusText;
    std::function<void(std::string query)> setQuery;
    // Whether the launcher took the intent; `dismissAfterRun` hides the panel after a command ran.
    std::function<bool(const LauncherKeyIntent& intent, std::function<void()> dismissAfterRun)> handleIntent;
    // Calls `changed` whenever any answer above may differ; observing stops with the connections.
    std::function<std::vector<SignalConnection>(std::function<void()> changed)> observe;

    // The sessions whose changes the view follows; it only reads them.
    struct Sessions {
        LauncherSearchInteractionCoordinator& search;
        LauncherSearchSession& results;
        LauncherCommandSelectionSession& selection;
        LauncherStatusSession& status;
    };

    [[nodiscard]] static LauncherViewSource live(LauncherModel& model, Sessions sessions);
};

} // namespace kestrovane
