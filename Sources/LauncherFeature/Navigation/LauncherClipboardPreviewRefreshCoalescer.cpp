/*
 * Holds back a refresh for a fixed delay and drops further requests while one is waiting, so the
 * first request's action is the one that runs. The stored cancel closure doubles as the pending
 * flag. A generation number captured at scheduling time turns a callback that fires after cancel()
 * into a no-op.
 */
#include "LauncherFeature/Navigation/LauncherClipboardPreviewRefreshCoalescer.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"

#include <utility>

namespace kestrovane {

LauncherClipboardPreviewRefreshCoalescer::LauncherClipboardPreviewRefreshCoalescer(Scheduler scheduler,
                                                                                   std::chrono::nanoseconds delay)
    : scheduler_(std::move(scheduler)), delay_(delay) {}

LauncherClipboardPreviewRefreshCoalescer::Scheduler
LauncherClipboardPreviewRefreshCoalescer::mainExecutorScheduler(MainExecutor& executor) {
    return [&executor](std::chrono::nanoseconds delay, Action action) -> CancelScheduled {
        auto token = executor.postAfter(delay, std::move(action));
        return [token] { token.cancel(); };
    };
}

void LauncherClipboardPreviewRefreshCoalescer::schedulePreviewRefresh(Action refresh) {
    if (cancelScheduledRefresh_) {
        return;
    }
    const auto scheduledGeneration = generation_;
    cancelScheduledRefresh_ = scheduler_(delay_, weakFactory_.bind([scheduledGeneration, refresh = std::move(refresh)](
                                                                       LauncherClipboardPreviewRefreshCoalescer& self) {
        if (self.generation_ != scheduledGeneration) {
            return;
        }
        // Emptied before the refresh runs, so a refresh that schedules another one is accepted
        // instead of absorbed.
        self.cancelScheduledRefresh_ = {};
        refresh();
    }));
}

void LauncherClipboardPreviewRefreshCoalescer::cancel() {
    ++generation_;
    if (cancelScheduledRefresh_) {
        // The member is emptied before the closure is called, so nothing counts as pending during
        // that call.
        std::exchange(cancelScheduledRefresh_, {})();
    }
}

} // namespace kestrovane
