/*
 * Arms two independent one-shot timers on the main executor and passes each timer's token on to
 * the operation it runs. Both go through start, which ties the posted callback to a fresh token;
 * the slot that keeps the token is what a later call cancels or replaces.
 */
#include "LauncherFeature/Navigation/LauncherScopeRefreshController.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeRefreshPolicy.hpp"

#include <utility>

namespace kestrovane {

LauncherScopeRefreshController::LauncherScopeRefreshController(MainExecutor& main) : main_(main) {}

void LauncherScopeRefreshController::scheduleDebounced(std::string query, Operation operation) {
    debounceTask_.reset(start(debounceDelay, std::move(query), std::move(operation)));
}

bool LauncherScopeRefreshController::scheduleAutoRefresh(const std::vector<LauncherCommand>& commands,
                                                         std::string query, Operation operation) {
    // Runs before the interval is known, so commands that ask for no refresh also stop the one
    // armed earlier.
    cancelAutoRefresh();
    const auto interval = LauncherCommandScopeRefreshPolicy::refreshInterval(commands);
    if (!interval) {
        return false;
    }
    autoRefreshTask_.reset(
        start(std::chrono::duration_cast<std::chrono::nanoseconds>(*interval), std::move(query), std::move(operation)));
    return true;
}

void LauncherScopeRefreshController::cancelAutoRefresh() {
    autoRefreshTask_.cancel();
}

void LauncherScopeRefreshController::cancelAll() {
    debounceTask_.cancel();
    cancelAutoRefresh();
}

CancellationToken LauncherScopeRefreshController::start(std::chrono::nanoseconds delay, std::string query,
                                                        Operation operation) {
    CancellationToken task;
    auto timer = main_.postAfter(delay, [task, query = std::move(query), operation = std::move(operation)] {
        // With a cancelled token the callback does nothing, even if it still gets to run.
        if (!task.isCancelled()) {
            operation(query, task);
        }
    });
    // Added after the post, because the handler needs the timer handle that postAfter returns.
    task.onCancel([timer] { timer.cancel(); });
    return task;
}

} // namespace kestrovane
