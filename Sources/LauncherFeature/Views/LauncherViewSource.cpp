/*
 * Binds a launcher model and its sessions to the callables through which a view reads, edits and
 * follows the launcher. Reads go to the live objects at the moment of the call, so no launcher
 * state is kept here. The callables hold references, so the model and the sessions must outlive
 * the returned source and its copies. Changes come back as one plain callback without details,
 * after which the caller reads again what it needs.
 */
#include "LauncherFeature/Views/LauncherViewSource.hpp"

#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"
#include "LauncherFeature/Search/LauncherSearchSession.hpp"

namespace kestrovane {

namespace {

// Keeps "nothing selected" apart from an action whose id happens to be empty.
std::optional<std::string> actionID(const std::optional<LauncherAction>& action) {
    return action ? std::optional(action->id) : std::nullopt;
}

} // namespace

// The captures bind to the session objects themselves, not to the `sessions` parameter, so they
// stay valid after this returns.
LauncherViewSource LauncherViewSource::live(LauncherModel& model, Sessions sessions) {
    return {
        .displayedCommands = [&model] { return model.stateProjection().displayedCommands(); },
        .selectedCommandID = [&model]() -> std::optional<std::string> {
            if (const auto selected = model.stateProjection().selectedCommand()) {
                return selected->id();
            }
            return std::nullopt;
        },
        // While the action palette is open, the search field filters its actions.
        .query = [&search = sessions.search,
                  &menus = sessions.menus] { return menus.isActionsOpen() ? menus.actionQuery() : search.query(); },
        .statusText = [&status = sessions.status] { return status.message(); },
        .menus =
            [&model, &menus = sessions.menus] {
                // Both menus are filled in whichever is open; `overlay` tells which one counts.
                return LauncherViewMenus{
                    .overlay = menus.overlay(),
                    .paletteActions = menus.visibleActions(),
                    .selectedPaletteActionID = actionID(menus.selectedAction()),
                    .paletteContextTitle = model.stateProjection().actionPaletteContextTitle(),
                    .systemMenuActions = menus.systemMenuActions(),
                    .selectedSystemMenuActionID = actionID(menus.selectedSystemMenuAction()),
                };
            },
        .destination = [&model] { return model.stateProjection().currentDestination(); },
        .executionFeedback = [&feedback = sessions.feedback] { return feedback.feedback(); },
        .scopeSearchPlaceholder = [&scope = sessions.scope] { return scope.searchPlaceholder(); },
        .setQuery =
            [&model, &menus = sessions.menus](std::string query) {
                // Must branch as `query` does, or typed text would land in one field while the
                // view shows the other.
                if (menus.isActionsOpen()) {
                    menus.setActionQuery(std::move(query));
                } else {
                    // Written through the model but read back from `sessions.search`, so the
                    // sessions have to be the model's own.
                    model.stateProjection().setQuery(std::move(query));
                }
            },
        .handleIntent =
            [&model](const LauncherKeyIntent& intent, std::function<void()> dismissAfterRun) {
                return model.handle(intent, dismissAfterRun, dismissAfterRun);
            },
        .observe =
            [sessions](std::function<void()> changed) {
                // Some signals pass a value along; this drops it so that the same callback fits
                // them too.
                const auto anyField = [changed](const auto&) { changed(); };
                // Nothing is merged here: a step that touches three sessions calls `changed` at
                // least three times.
                std::vector<SignalConnection> connections;
                connections.push_back(sessions.search.queryChanged.connect(changed));
                connections.push_back(sessions.results.revisionDidChange.connect(changed));
                connections.push_back(sessions.selection.stateChanged.connect(changed));
                connections.push_back(sessions.status.messageChanged.connect(changed));
                connections.push_back(sessions.menus.changed.connect(anyField));
                connections.push_back(sessions.destinations.changed.connect(anyField));
                connections.push_back(sessions.feedback.feedbackChanged.connect(changed));
                connections.push_back(sessions.scope.changed.connect(anyField));
                return connections;
            },
    };
}

} // namespace kestrovane
