/*
 * Turns a button press on the open auth panel or form into one request for the orchestrator. The
 * document is read from the destination session at the time of the press, and a press with no
 * matching document open does nothing. Form submission and the form's other actions meet in
 * runWithFormValues(), which adds the field values and starts running feedback; the auth buttons
 * send their action unchanged and without a feedback ID.
 */
#include "LauncherFeature/Interaction/LauncherExecutionRequestDispatcher.hpp"

#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionOrchestrator.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

namespace kestrovane {

LauncherExecutionRequestDispatcher::LauncherExecutionRequestDispatcher(LauncherExecutionOrchestrator& orchestrator,
                                                                       LauncherExecutionFeedbackSession& feedback,
                                                                       LauncherDestinationSession& destinations,
                                                                       LauncherStatusSession& status,
                                                                       LauncherExtensionInputClient extensionInput)
    : orchestrator_(orchestrator), feedback_(feedback), destinations_(destinations), status_(status),
      extensionInput_(std::move(extensionInput)) {}

void LauncherExecutionRequestDispatcher::submitAuth(Dismiss onDismiss) {
    const auto document = destinations_.authDocument();
    if (!document) {
        return;
    }
    status_.setMessage("Running " + document->primaryActionTitle + "...");
    orchestrator_.run({.action = document->primaryAction,
                       .title = document->primaryActionTitle,
                       .command = destinations_.footerContextCommand(),
                       .onDismiss = std::move(onDismiss)});
}

void LauncherExecutionRequestDispatcher::submitAuthSecondary(Dismiss onDismiss) {
    const auto document = destinations_.authDocument();
    // The second button is optional and needs both its action and its title. Unlike the primary
    // one it leaves the status line alone.
    if (!document || !document->secondaryAction || !document->secondaryActionTitle) {
        return;
    }
    orchestrator_.run({.action = *document->secondaryAction,
                       .title = *document->secondaryActionTitle,
                       .command = destinations_.footerContextCommand(),
                       .onDismiss = std::move(onDismiss)});
}

void LauncherExecutionRequestDispatcher::submitForm(Dismiss onDismiss) {
    if (const auto document = destinations_.formDocument()) {
        runWithFormValues(document->submitAction, document->submitTitle, std::move(onDismiss));
    }
}

void LauncherExecutionRequestDispatcher::runFormAction(const LauncherAction& action, Dismiss onDismiss) {
    runWithFormValues(action.commandAction, action.title, std::move(onDismiss));
}

// Takes the action by value because the form's values are written into it before it runs.
void LauncherExecutionRequestDispatcher::runWithFormValues(CommandAction action, const std::string& title,
                                                           Dismiss onDismiss) {
    const auto document = destinations_.formDocument();
    if (!document) {
        return;
    }
    // Only a runtime request has a context to carry the values; other actions run as they are. The
    // presenter later looks for this same key to tell a submission from a run that only opened a
    // form, and removes it when a scope is reloaded.
    if (const auto* runtime = action.as<ExtensionRuntimeRequest>()) {
        if (auto encoded = extensionInput_.encodeFormSubmission(*document, destinations_.formValues())) {
            // The edit is made on a copy, since runtime points into action and is no longer valid
            // once action is assigned.
            auto submission = *runtime;
            submission.context["formValuesJSON"] = std::move(*encoded);
            action = std::move(submission);
        }
    }
    const auto context = destinations_.footerContextCommand();
    status_.setMessage("Running " + title + "...");
    // Feedback has to begin before action is moved into the request below. The ID travels with the
    // request, so that the presenter can finish or clear this same indicator.
    auto feedbackID = feedback_.begin(action, title, context);
    orchestrator_.run({.action = std::move(action),
                       .title = title,
                       .command = context,
                       .feedbackID = std::move(feedbackID),
                       .onDismiss = std::move(onDismiss)});
}

} // namespace kestrovane
