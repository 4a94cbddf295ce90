#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Interaction/LauncherAsyncExecutionSession.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionEffectCoordinator.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace kestrovane {

// What the orchestrator reports to the directive applier.
struct LauncherExecutionOrchestratorEvent {
    struct Outcome {
        LauncherAsyncExecutionRequest request;
        LauncherExecutionOutcome outcome;
    };
    struct RefreshIndex {};
    struct NavigateBackFromScope {};
    // A run with running feedback ended without an outcome; its indicator goes.
    struct EndedWithoutOutcome {
        LauncherAsyncExecutionRequest request;
    };

    std::variant<Outcome, RefreshIndex, NavigateBackFromScope, EndedWithoutOutcome> value;

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }
};

// The single switch between the kinds of work a command action can mean: scopes
// open through their workflows, the confetti fires at once, leaving a scope and
// rebuilding the index become events, and everything else runs as a task of the
// execution session. A run that launches another command hands over to it once
// its own outcome is reported. Routing never blocks and never fails; failures
// arrive as outcomes. Main thread only.
class LauncherExecutionOrchestrator {
public:
    // What the orchestrator asks of the command-scope workflows; every completion
    // arrives on the main executor.
    struct ScopeWorkflows {
        using Done = OnceCallable<void()>;
        std::function<void(std::string title, const StoreExtensionCommandRequest& request,
                           std::optional<LauncherCommand> contextCommand,
                           OnceCallable<void(AsyncResult<LauncherScopeOpenResult>)> reply)>
            openImportedScope;
        std::function<void(const LauncherCommand& contextCommand, Done done)> openStore;
        std::function<void(const ExtensionImportRequest& request, std::optional<LauncherCommand> contextCommand,
                           Done done)>
            importExtension;
        std::function<void(const LauncherCommand& contextCommand, Done done)> openSchedule;
        std::function<void(const LauncherCommand& contextCommand)> openClipboardHistory;
        // The open scope stops refreshing itself while a runtime works.
        std::function<void()> stopScopeAutoRefresh;
    };
    using EventHandler = std::function<void(const LauncherExecutionOrchestratorEvent&)>;

    // More scope opens in a row that answer with yet another command end in a failure.
    static constexpr int maximumDirectHops = 8;

    LauncherExecutionOrchestrator(std::unique_ptr<LauncherAsyncExecutionSession> session, ScopeWorkflows workflows,
                                  LauncherExecutionEffectCoordinator effects);
    LauncherExecutionOrchestrator(const LauncherExecutionOrchestrator&) = delete;
    LauncherExecutionOrchestrator& operator=(const LauncherExecutionOrchestrator&) = delete;

    void run(LauncherAsyncExecutionRequest request);
    void runTask(LauncherAsyncExecutionSession::Operation operation) { session_->runTask(std::move(operation)); }
    void cancelRuntimeTasks() { session_->cancelRuntimeTasks(); }
    void cancelAll() { session_->cancelAll(); }

    [[nodiscard]] LauncherAsyncExecutionSession& session() { return *session_; }
    [[nodiscard]] const LauncherExecutionEffectCoordinator& effects() const { return effects_; }

    // Replaced by the command flow; does nothing until then.
    EventHandler onEvent = [](const LauncherExecutionOrchestratorEvent&) {};

private:
    void handle(const LauncherAsyncExecutionEvent& event);
    // Runs `next` after `incoming`, as a direct answer of a scope or a launch,
    // unless the chain has handed over too often; `context` names the command
    // the run shows as its own.
    void handOver(const LauncherAsyncExecutionRequest& incoming, const LauncherCommand& next,
                  std::optional<LauncherCommand> context);
    void report(LauncherExecutionOrchestratorEvent event) { onEvent(event); }

    std::unique_ptr<LauncherAsyncExecutionSession> session_;
    ScopeWorkflows workflows_;
    LauncherExecutionEffectCoordinator effects_;
    WeakReferenceFactory<LauncherExecutionOrchestrator> weak_{*this};
};

} // namespace kestrovane
