/*
 * Files each piece of work in tasks_ under a new id, passes a copy of its cancellation token to
 * the injected executor and waits for a weakly bound completion to take the entry out again.
 * Runtime requests also have their id in runtimeTaskIDs_, so both containers must be kept in step.
 * Cancelling removes entries first and then cancels their tokens, which is how a later completion
 * knows to stay silent.
 */
#include "LauncherFeature/Interaction/LauncherAsyncExecutionSession.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"

#include <utility>
#include <vector>

namespace kestrovane {

LauncherAsyncExecutionSession::LauncherAsyncExecutionSession(RunAction runAction, RunNative runNative)
    : runAction_(std::move(runAction)), runNative_(std::move(runNative)) {}

LauncherAsyncExecutionSession::~LauncherAsyncExecutionSession() = default;

std::string LauncherAsyncExecutionSession::file(Task task) {
    auto id = makeUuidString();
    tasks_.emplace(id, std::move(task));
    return id;
}

void LauncherAsyncExecutionSession::endFeedbackOf(const Task& task) {
    if (task.feedbackRequest) {
        onEvent(LauncherAsyncExecutionEvent{LauncherAsyncExecutionEvent::EndedWithoutOutcome{*task.feedbackRequest}});
    }
}

void LauncherAsyncExecutionSession::start(LauncherAsyncExecutionRequest request) {
    assertMainThread();
    const auto* runtime = request.action.as<ExtensionRuntimeRequest>();
    Task task;
    if (request.feedbackID) {
        task.feedbackRequest = request;
    }
    // Copied out before the task moves into the map. Copies share their cancelled state, so
    // cancelling the filed token is visible to the completion.
    const auto token = task.token;
    const auto id = file(std::move(task));
    if (runtime) {
        runtimeTaskIDs_.insert(id);
    }
    auto finish = weakFactory_.bind([id, token, request](LauncherAsyncExecutionSession& session,
                                                         std::optional<LauncherExecutionOutcome> outcome) {
        // Erasing comes before any event, so a handler that reads taskCount() or starts new work
        // no longer sees this run. After a cancel both erases find nothing.
        session.tasks_.erase(id);
        session.runtimeTaskIDs_.erase(id);
        if (token.isCancelled()) {
            return; // cancelling already ended its feedback
        }
        if (!outcome) {
            if (request.feedbackID) {
                session.onEvent(LauncherAsyncExecutionEvent{LauncherAsyncExecutionEvent::EndedWithoutOutcome{request}});
            }
            return;
        }
        session.onEvent(
            LauncherAsyncExecutionEvent{LauncherAsyncExecutionEvent::Completed{request, std::move(*outcome)}});
    });
    // The pointer refers into this call's request, which the completion above only copied, so it
    // is still valid here.
    if (runtime) {
        runNative_(*runtime, token, std::move(finish));
    } else {
        runAction_(request.action, token,
                   [finish = std::move(finish)](LauncherExecutionOutcome outcome) { finish(std::move(outcome)); });
    }
}

void LauncherAsyncExecutionSession::openScope(LauncherAsyncExecutionRequest request, ScopeOpening operation) {
    assertMainThread();
    Task task;
    const auto token = task.token;
    const auto id = file(std::move(task));
    operation(token, weakFactory_.bind([id, token, request](LauncherAsyncExecutionSession& session,
                                                            AsyncResult<LauncherScopeOpenResult> answer) {
        if (answer.failed()) {
            // A failure is reported even when the open was cancelled meanwhile.
            session.tasks_.erase(id);
            session.onEvent(LauncherAsyncExecutionEvent{
                LauncherAsyncExecutionEvent::Completed{request, LauncherExecutionOutcome::failed(answer.failure())}});
            return;
        }
        // The cancel has already removed the entry, so nothing is left to erase.
        if (token.isCancelled()) {
            return;
        }
        session.tasks_.erase(id);
        session.onEvent(LauncherAsyncExecutionEvent{LauncherAsyncExecutionEvent::ScopeOpened{request, answer.value()}});
    }));
}

void LauncherAsyncExecutionSession::runTask(Operation operation) {
    assertMainThread();
    Task task;
    const auto token = task.token;
    const auto id = file(std::move(task));
    operation(token, weakFactory_.bind([id, token](LauncherAsyncExecutionSession& session) {
        if (!token.isCancelled()) {
            session.tasks_.erase(id);
        }
    }));
}

void LauncherAsyncExecutionSession::cancelRuntimeTasks() {
    assertMainThread();
    // Taken out first: the events sent below may start new work.
    std::vector<Task> cancelled;
    // The id set is emptied in one step. With ids A and B running and only A a runtime request, A
    // is moved out and cancelled while B stays filed.
    for (const auto& id : std::exchange(runtimeTaskIDs_, {})) {
        if (const auto found = tasks_.find(id); found != tasks_.end()) {
            cancelled.push_back(std::move(found->second));
            tasks_.erase(found);
        }
    }
    for (const auto& task : cancelled) {
        task.token.cancel();
        endFeedbackOf(task);
    }
}

void LauncherAsyncExecutionSession::cancelAll() {
    assertMainThread();
    // The whole map is swapped out, so work started by a handler during the loop lands in the
    // fresh map and is neither cancelled nor visited here.
    const auto tasks = std::exchange(tasks_, {});
    runtimeTaskIDs_.clear();
    for (const auto& [id, task] : tasks) {
        task.token.cancel();
        endFeedbackOf(task);
    }
}

} // namespace kestrovane
