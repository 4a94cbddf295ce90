#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlow.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionEffectCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionOrchestrator.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionOutcomePresenter.hpp"
#include "LauncherFeature/Navigation/LauncherScopeEvent.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

class LauncherCommandScopeSession;
class LauncherDestinationSession;
class LauncherExecutionFeedbackSession;
class LauncherStatusSession;

// Turns orchestrator events and scope events into directives and performs them,
// in order, on the sessions. Main thread only.
class LauncherExecutionDirectiveApplier {
public:
    using Dismiss = std::function<void()>;

    // What the applier asks of the scope and search objects beside it. Every
    // closure is required.
    struct Collaborators {
        // The scope presentation reducer: status, feedback and destinations of a
        // scope operation, and the directives a transition brings.
        std::function<LauncherPresentationDirectives(const LauncherScopeOperationEvent&)> reduceOperation;
        std::function<LauncherPresentationDirectives(const LauncherScopeTransition&, const std::string& scopeQuery,
                                                     const std::optional<LauncherCommand>& scopeContext)>
            reduceTransition;
        std::function<void()> refreshIndex;
        std::function<std::vector<LauncherCommand>()> catalogCommands;
        // Replaces the catalogue's commands and refreshes the visible list.
        std::function<void(std::vector<LauncherCommand>)> replaceCatalogCommands;
        // Empties the search's active query, cancels file search and drops its results.
        std::function<void()> clearFileSearch;
        // The imported scope watches a still-loading detail so it can be replaced.
        std::function<void(const CommandAction&)> observePresentation;
        std::function<void(std::string query, CancellationToken token, OnceCallable<void()> done)> reloadScope;
        std::function<void(const std::vector<LauncherCommand>&)> scheduleScopeRefresh;
        // The store import reducer: status and pages of an import event, and the
        // feedback and reload directives it brings.
        std::function<LauncherPresentationDirectives(const LauncherScopeImportEvent&)> reduceImport;
    };

    struct Dependencies {
        LauncherExecutionEffectCoordinator effects;
        LauncherExecutionOrchestrator& orchestrator;
        LauncherExecutionFeedbackSession& feedback;
        LauncherDestinationSession& destinations;
        LauncherStatusSession& status;
        LauncherExecutionOutcomePresenter& outcomePresenter;
        LauncherCommandScopeSession& scope;
        LauncherExtensionInputClient extensionInput;
        LauncherCommandFlowEventSink& events;
        std::function<void()> navigateBackFromCommandScope;
        Collaborators collaborators;
    };

    // Throws std::invalid_argument when a closure is missing.
    explicit LauncherExecutionDirectiveApplier(Dependencies dependencies);

    void handleOrchestratorEvent(const LauncherExecutionOrchestratorEvent& event);
    void handleScopeEvent(const LauncherScopeEvent& event);
    void apply(const LauncherPresentationDirective& directive, const Dismiss& dismiss);
    void apply(const LauncherPresentationDirectives& directives, const Dismiss& dismiss);

private:
    void runLaunched(const LauncherCommand& command);
    void replaceScope(const LauncherPresentationDirective::ReplaceScope& replacement);
    void showImportResult(const LauncherPresentationDirective::ShowImportResult& result);

    LauncherExecutionEffectCoordinator effects_;
    LauncherExecutionOrchestrator& orchestrator_;
    LauncherExecutionFeedbackSession& feedback_;
    LauncherDestinationSession& destinations_;
    LauncherStatusSession& status_;
    LauncherExecutionOutcomePresenter& outcomePresenter_;
    LauncherCommandScopeSession& scope_;
    LauncherExtensionInputClient extensionInput_;
    LauncherCommandFlowEventSink& events_;
    std::function<void()> navigateBackFromCommandScope_;
    Collaborators collaborators_;
};

} // namespace kestrovane
