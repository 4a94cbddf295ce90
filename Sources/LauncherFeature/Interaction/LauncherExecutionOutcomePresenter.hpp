#pragma once

#include "LauncherFeature/Interaction/LauncherAsyncExecutionRequest.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionOutcome.hpp"
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"
#include "LauncherFeature/Interaction/LauncherPresentationDirective.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

class LauncherDestinationSession;
class LauncherStatusSession;

// Turns the outcome of a run into the ordered directives that present it. It also
// writes the status line and shows documents itself. A failure is told at once:
// in the panel while it is up (the panel stays), in a heads-up message once it has
// gone, leaving nothing of it for the panel's next opening. Main thread only.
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
    // A failure of work outside any run (an opener that failed after its run had
    // answered, a document's link), told as a run's failure is, without the
    // failure document that would take the place of what the panel shows now.
    [[nodiscard]] LauncherPresentationDirectives failureDirectives(const std::string& subject,
                                                                   const std::string& reason);

    // Whether the launcher panel is up; it starts hidden. A run may close it as it
    // starts, or an extension close it while it runs.
    void setLauncherShown(bool isShown) { isLauncherShown_ = isShown; }

    // What reloads a scope a run opened: a runtime's own refresh action when it
    // names one, else the run itself without a submitted form's values.
    [[nodiscard]] static CommandAction scopeRefreshAction(const CommandAction& action);
    // Whether a scope a runtime opens is stacked on the open one ("push") or
    // replaces it ("replace"); none lets the open scope decide.
    [[nodiscard]] static std::optional<bool> scopeNavigation(const CommandAction& action);

private:
    // The failure on the status line while the panel is up; the line cleared once
    // the panel has gone.
    void keepFailure(const std::string& message);
    // What tells a failure: the run's indicator finished (one of its own when the
    // run had none and the panel is up), and a heads-up when the panel is not up.
    void tellFailure(LauncherPresentationDirectives& list, const std::string& message, const std::string& summary,
                     const LauncherAsyncExecutionRequest& request) const;

    LauncherDestinationSession& destinations_;
    LauncherStatusSession& status_;
    FormDefaults formDefaults_;
    FailureDocument failureDocument_;
    bool isLauncherShown_ = false;
};

} // namespace kestrovane
