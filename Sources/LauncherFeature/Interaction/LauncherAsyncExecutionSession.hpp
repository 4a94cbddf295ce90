#pragma once

#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Interaction/LauncherAsyncExecutionRequest.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionOutcome.hpp"
#include "LauncherFeature/Navigation/LauncherScopeOpenResult.hpp"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace kestrovane {

// What the execution session reports when a piece of work ends.
struct LauncherAsyncExecutionEvent {
    // A run produced an outcome, or a scope open failed.
    struct Completed {
        LauncherAsyncExecutionRequest request;
        LauncherExecutionOutcome outcome;
    };
    // A scope open finished without error.
    struct ScopeOpened {
        LauncherAsyncExecutionRequest request;
        LauncherScopeOpenResult result;
    };
    // A run that had started running feedback ended with nothing to report (the
    // runtime had no result, or the run was cancelled), so its indicator must go.
    struct EndedWithoutOutcome {
        LauncherAsyncExecutionRequest request;
    };

    std::variant<Completed, ScopeOpened, EndedWithoutOutcome> value;

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }
};

// Where the launcher's running work lives: each run, scope open and free-standing
// operation is one piece of work filed under a fresh id until it ends. Runtime
// requests are kept apart so leaving a scope cancels them as a group. Work that
// was cancelled reports nothing; that is how stale completions are dropped.
// Main thread only; every completion arrives on the main executor.
class LauncherAsyncExecutionSession {
public:
    using OutcomeCompletion = OnceCallable<void(LauncherExecutionOutcome)>;
    // Never fails: failures come back as outcomes.
    using RunAction = std::function<void(const CommandAction&, const CancellationToken&, OutcomeCompletion)>;
    // Nothing when the runtime had nothing to report.
    using RunNative = std::function<void(const ExtensionRuntimeRequest&, const CancellationToken&,
                                         OnceCallable<void(std::optional<LauncherExecutionOutcome>)>)>;
    using ScopeOpening =
        std::function<void(const CancellationToken&, OnceCallable<void(AsyncResult<LauncherScopeOpenResult>)>)>;
    using Operation = std::function<void(const CancellationToken&, OnceCallable<void()> done)>;
    using EventHandler = std::function<void(const LauncherAsyncExecutionEvent&)>;

    LauncherAsyncExecutionSession(RunAction runAction, RunNative runNative);
    ~LauncherAsyncExecutionSession();
    LauncherAsyncExecutionSession(const LauncherAsyncExecutionSession&) = delete;
    LauncherAsyncExecutionSession& operator=(const LauncherAsyncExecutionSession&) = delete;

    // At most one Completed (or EndedWithoutOutcome) per call.
    void start(LauncherAsyncExecutionRequest request);
    // At most one ScopeOpened or Completed per call.
    void openScope(LauncherAsyncExecutionRequest request, ScopeOpening operation);
    // Reports nothing.
    void runTask(Operation operation);
    void cancelRuntimeTasks();
    void cancelAll();

    [[nodiscard]] std::size_t taskCount() const { return tasks_.size(); }
    [[nodiscard]] std::size_t runtimeTaskCount() const { return runtimeTaskIDs_.size(); }

    // Replaced by the orchestrator; does nothing until then.
    EventHandler onEvent = [](const LauncherAsyncExecutionEvent&) {};

private:
    struct Task {
        CancellationToken token;
        // The run's request when it started running feedback that a cancel must clear.
        std::optional<LauncherAsyncExecutionRequest> feedbackRequest;
    };

    std::string file(Task task);
    void endFeedbackOf(const Task& task);

    RunAction runAction_;
    RunNative runNative_;
    std::map<std::string, Task> tasks_;
    std::set<std::string> runtimeTaskIDs_;
    // Work that outlives the session finishes quietly: it holds this only weakly.
    WeakReferenceFactory<LauncherAsyncExecutionSession> weakFactory_{*this};
};

} // namespace kestrovane
