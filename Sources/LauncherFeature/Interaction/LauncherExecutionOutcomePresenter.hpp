#pragma once

#include "LauncherFeature/Interaction/LauncherAsyncExecutionRequest.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionOutcome.hpp"
#include "LauncherFeature/Interaction/LauncherPresentationDirective.hpp"
#include "LauncherFeature/Search/LauncherExtensionClients.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

class LauncherDestinationSession;
class LauncherStatusSession;

// Turns the outcome of a run into the ordered directives that present it. It also
// writes the status line and shows documents itself. Main thread only.
class LauncherExecutionOutcomePresenter {
public:
    using FormDefaults = std::function<LauncherFieldValues(const CommandFormDocument&)>;
    // The "Command Failed" document of a run.
    using FailureDocument =
        std::function<CommandDetailDocument(const std::string& message, const LauncherAsyncExecutionRequest&)>;

    LauncherExecutionOutcomePresenter(LauncherDestinationSession& destinations, LauncherStatusSession& status,
                                      FormDefaults formDefaults, FailureDocument failureDocument);

    [[nodiscard]] LauncherPresentationDirectives directives(const LauncherExecutionOutcome& outcome,
                                                            const LauncherAsyncExecutionRequest& request);

    // What reloads a scope a run opened: a runtime's own refresh action when it
    // names one, else the run itself without a submitted form's values.
    [[nodiscard]] static CommandAction scopeRefreshAction(const CommandAction& action);
    // Whether a scope a runtime opens is stacked on the open one ("push") or
    // replaces it ("replace"); none lets the open scope decide.
    [[nodiscard]] static std::optional<bool> scopeNavigation(const CommandAction& action);

private:
    LauncherDestinationSession& destinations_;
    LauncherStatusSession& status_;
    FormDefaults formDefaults_;
    FailureDocument failureDocument_;
};

} // namespace kestrovane
