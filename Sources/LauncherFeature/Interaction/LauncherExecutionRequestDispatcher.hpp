#pragma once

#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"

#include <functional>

namespace kestrovane {

class LauncherDestinationSession;
class LauncherExecutionFeedbackSession;
class LauncherExecutionOrchestrator;
class LauncherStatusSession;

// Builds the runs whose action is held by the open destination: the two buttons
// of the account-connection panel and the actions of a form. Each reads the
// destination, sets the status where it should, starts running feedback where the
// policy asks, and hands one request to the orchestrator. Main thread only.
class LauncherExecutionRequestDispatcher {
public:
    using Dismiss = std::function<void()>;

    LauncherExecutionRequestDispatcher(LauncherExecutionOrchestrator& orchestrator,
                                       LauncherExecutionFeedbackSession& feedback,
                                       LauncherDestinationSession& destinations, LauncherStatusSession& status,
                                       LauncherExtensionInputClient extensionInput);

    void submitAuth(Dismiss onDismiss);
    void submitAuthSecondary(Dismiss onDismiss);
    void submitForm(Dismiss onDismiss);
    // Runs one of the open form's other actions with the form's values.
    void runFormAction(const LauncherAction& action, Dismiss onDismiss);

private:
    void runWithFormValues(CommandAction action, const std::string& title, Dismiss onDismiss);

    LauncherExecutionOrchestrator& orchestrator_;
    LauncherExecutionFeedbackSession& feedback_;
    LauncherDestinationSession& destinations_;
    LauncherStatusSession& status_;
    LauncherExtensionInputClient extensionInput_;
};

} // namespace kestrovane
