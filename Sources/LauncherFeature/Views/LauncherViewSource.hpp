#pragma once

#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneShared/Signal.hpp"
#include "LauncherFeature/Interaction/LauncherKeyIntent.hpp"
#include "LauncherFeature/Navigation/LauncherDestination.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class LauncherCommand;
class LauncherCommandScopeSession;
class LauncherCommandSelectionSession;
class LauncherDestinationSession;
class LauncherExecutionFeedbackSession;
class LauncherModel;
class LauncherSearchInteractionCoordinator;
class LauncherSearchSession;
class LauncherStatusSession;
class LauncherTransientMenuSession;

// The two menus over the result list as the view reads them, whichever is open.
struct LauncherViewMenus {
    LauncherOverlay overlay = LauncherOverlay::none;
    // The palette's actions left by its filter, in order.
    std::vector<LauncherAction> paletteActions;
    std::optional<std::string> selectedPaletteActionID;
    std::optional<std::string> paletteContextTitle;
    std::vector<LauncherAction> systemMenuActions;
    std::optional<std::string> selectedSystemMenuActionID;
};

// What the launcher view reads of the launcher and the two things it may do to it:
// write the query and send intents.
struct LauncherViewSource {
    std::function<std::vector<LauncherCommand>()> displayedCommands;
    // The row acting as selected; none when no command is.
    std::function<std::optional<std::string>()> selectedCommandID;
    // The search field's text: the launcher's query, or the action palette's filter while it is open.
    std::function<std::string()> query;
    std::function<std::string()> statusText;
    std::function<LauncherViewMenus()> menus;
    // What covers the result list, an open command scope included; none at the root list.
    std::function<std::optional<LauncherDestination>()> destination;
    std::function<std::optional<CommandExecutionFeedback>()> executionFeedback;
    // The open scope's own hint for the search field; none without one.
    std::function<std::optional<std::string>()> scopeSearchPlaceholder;
    // Edits what `query` reads.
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
        LauncherTransientMenuSession& menus;
        LauncherDestinationSession& destinations;
        LauncherExecutionFeedbackSession& feedback;
        LauncherCommandScopeSession& scope;
    };

    [[nodiscard]] static LauncherViewSource live(LauncherModel& model, Sessions sessions);
};

} // namespace kestrovane
