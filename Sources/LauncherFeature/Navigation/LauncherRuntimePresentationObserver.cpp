/*
 * Polls a running extension by chaining single delayed runs: each answer decides whether another
 * is scheduled, so two requests of one poll never overlap. One cancellation token identifies a
 * poll through its timer, its provider call and its reply, and each callback checks it before
 * acting. The poll ends on cancellation, on a failed or empty answer, when the presentation no
 * longer loads, or when the time limit has passed.
 */
#include "LauncherFeature/Navigation/LauncherRuntimePresentationObserver.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/ReplyOnMain.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeRefreshPolicy.hpp"

#include <utility>

namespace kestrovane {

// The interval arrives in seconds and is kept in whole nanoseconds, so 0.25 becomes 250,000,000.
LauncherRuntimePresentationObserver::LauncherRuntimePresentationObserver(MainExecutor& main, const Clock& clock,
                                                                         LauncherScopeProvider provider,
                                                                         double refreshInterval)
    : main_(main), clock_(clock), provider_(std::move(provider)),
      refreshInterval_(
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(refreshInterval))) {}

void LauncherRuntimePresentationObserver::observe(const CommandAction& action, ResultHandler onResult) {
    const auto* request = action.as<ExtensionRuntimeRequest>();
    if (!request) {
        return;
    }
    // Cancelling comes after the type check, so an action of another kind leaves a running poll
    // untouched.
    cancel();
    auto pollRequest = *request;
    // The changes go into a copy, so the caller's action keeps its own action name and context;
    // `insert_or_assign` overwrites a target that is already there.
    pollRequest.action = "render";
    pollRequest.context.insert_or_assign("runtimeRefreshTarget", "presentation");
    CancellationToken task;
    task_.reset(task);
    // The start time is taken once here and handed on from poll to poll, so the limit covers the
    // whole observation and not each request.
    schedulePoll(task, std::move(pollRequest), clock_.monotonicNow(), std::move(onResult));
}

void LauncherRuntimePresentationObserver::cancel() {
    task_.cancel();
    pendingPoll_.cancel();
}

void LauncherRuntimePresentationObserver::schedulePoll(CancellationToken task, ExtensionRuntimeRequest request,
                                                       MonotonicTime started, ResultHandler onResult) {
    // The callbacks hold the observer weakly, so a waiting poll does not keep it alive. This needs
    // an observer owned by a `shared_ptr`; otherwise the lock fails and no request is ever run.
    pendingPoll_.reset(main_.postAfter(refreshInterval_, [weak = weak_from_this(), task, request, started,
                                                          onResult = std::move(onResult)] {
        const auto self = weak.lock();
        if (!self || task.isCancelled()) {
            return;
        }
        // The wait starts anew only after an answer. At an interval of 0.25 seconds, an answer
        // that takes 1 second puts about 1.25 seconds between two requests.
        self->provider_.run(request, task,
                            replyOnMain<AsyncResult<std::optional<ExtensionRuntimeResult>>>(
                                self->main_, [weak, task, request, started,
                                              onResult](AsyncResult<std::optional<ExtensionRuntimeResult>> answer) {
                                    const auto self = weak.lock();
                                    if (!self || task.isCancelled()) {
                                        return;
                                    }
                                    if (!answer.failed() && answer.value()) {
                                        const auto result = *answer.value();
                                        onResult(result);
                                        // A view that keeps saying it loads is left as it shows once the limit has
                                        // passed.
                                        const bool withinLimit = self->clock_.monotonicNow() - started <
                                                                 LauncherCommandScopeRefreshPolicy::loadingReadLimit;
                                        // The handler may have cancelled this poll or started
                                        // another one. Going on would then replace the newer
                                        // poll's timer or clear its token.
                                        if (task.isCancelled()) {
                                            return;
                                        }
                                        if (result.presentation && result.presentation->isLoading() && withinLimit) {
                                            self->schedulePoll(task, request, started, onResult);
                                            return;
                                        }
                                    }
                                    // Reached for a failed or empty answer too, without calling
                                    // the handler; afterwards `isPolling` no longer reports this
                                    // poll.
                                    self->task_ = ScopedCancellation(); // the poll has ended by itself
                                }));
    }));
}

} // namespace kestrovane
