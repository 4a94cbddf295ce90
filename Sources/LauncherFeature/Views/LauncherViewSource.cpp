#include "LauncherFeature/Views/LauncherViewSource.hpp"

#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Search/LauncherSearchSession.hpp"

namespace kestrovane {

LauncherViewSource LauncherViewSource::live(LauncherModel& model, Sessions sessions) {
    return {
        [&model] { return model.stateProjection().displayedCommands(); },
        [&model]() -> std::optional<std::string> {
            if (const auto selected = model.stateProjection().selectedCommand()) {
                return selected->id();
            }
            return std::nullopt;
        },
        [&search = sessions.search] { return search.query(); },
        [&status = sessions.status] { return status.message(); },
        [&model](std::string query) { model.stateProjection().setQuery(std::move(query)); },
        [&model](const LauncherKeyIntent& intent, std::function<void()> dismissAfterRun) {
            return model.handle(intent, dismissAfterRun, dismissAfterRun);
        },
        [sessions](std::function<void()> changed) {
            std::vector<SignalConnection> connections;
            connections.push_back(sessions.search.queryChanged.connect(changed));
            connections.push_back(sessions.results.revisionDidChange.connect(changed));
            connections.push_back(sessions.selection.stateChanged.connect(changed));
            connections.push_back(sessions.status.messageChanged.connect(changed));
            return connections;
        },
    };
}

} // namespace kestrovane
