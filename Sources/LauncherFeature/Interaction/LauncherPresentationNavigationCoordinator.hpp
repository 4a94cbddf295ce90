#pragma once

#include <functional>

namespace kestrovane {

class LauncherCommandFlowEventSink;
class LauncherCommandScopeSession;
class LauncherDestinationSession;
class LauncherImportedScopeWorkflow;
class LauncherScopeLifecycleCoordinator;
class LauncherStatusSession;

// The launcher's back step: closes the destination on top with the clean-up its
// kind needs, or, with no destination shown, steps out of the open command scope.
// Holds no state. Main thread only.
class LauncherPresentationNavigationCoordinator {
public:
    struct Dependencies {
        LauncherDestinationSession& destinations;
        LauncherStatusSession& status;
        LauncherCommandScopeSession& scope;
        LauncherScopeLifecycleCoordinator& scopeLifecycle;
        LauncherImportedScopeWorkflow& importedScope;
        std::function<void()> cancelRuntimeTasks;
        LauncherCommandFlowEventSink& events;
        std::function<void()> deactivateCamera;
    };

    // Throws std::invalid_argument when a closure is missing.
    explicit LauncherPresentationNavigationCoordinator(Dependencies dependencies);

    // With `preservingFooterContext` the footer keeps describing the command
    // underneath (the interaction passes true while a scope is open).
    void navigateBack(bool preservingFooterContext);
    void navigateBackFromCommandScope();

private:
    LauncherDestinationSession& destinations_;
    LauncherStatusSession& status_;
    LauncherCommandScopeSession& scope_;
    LauncherScopeLifecycleCoordinator& scopeLifecycle_;
    LauncherImportedScopeWorkflow& importedScope_;
    std::function<void()> cancelRuntimeTasks_;
    LauncherCommandFlowEventSink& events_;
    std::function<void()> deactivateCamera_;
};

} // namespace kestrovane
