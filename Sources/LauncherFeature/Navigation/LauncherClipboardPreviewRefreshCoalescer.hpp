#pragma once

#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <chrono>
#include <cstdint>
#include <functional>

namespace kestrovane {

class MainExecutor;

// Folds a burst of resolved website icons into one clipboard list refresh: the
// first update schedules the refresh, later ones inside the window are absorbed.
class LauncherClipboardPreviewRefreshCoalescer {
public:
    using Action = std::function<void()>;
    using CancelScheduled = std::function<void()>;
    // Runs the action once after the delay unless the answered closure is called first.
    using Scheduler = std::function<CancelScheduled(std::chrono::nanoseconds, Action)>;

    static constexpr std::chrono::milliseconds defaultDelay{50};

    LauncherClipboardPreviewRefreshCoalescer(Scheduler scheduler, std::chrono::nanoseconds delay);
    LauncherClipboardPreviewRefreshCoalescer(const LauncherClipboardPreviewRefreshCoalescer&) = delete;
    LauncherClipboardPreviewRefreshCoalescer& operator=(const LauncherClipboardPreviewRefreshCoalescer&) = delete;

    // A scheduler on the main executor's delayed tasks.
    static Scheduler mainExecutorScheduler(MainExecutor& executor);

    void schedulePreviewRefresh(Action refresh);
    void cancel();

    [[nodiscard]] bool hasPendingRefresh() const { return static_cast<bool>(cancelScheduledRefresh_); }

private:
    Scheduler scheduler_;
    std::chrono::nanoseconds delay_;
    CancelScheduled cancelScheduledRefresh_;
    std::uint64_t generation_ = 0;
    WeakReferenceFactory<LauncherClipboardPreviewRefreshCoalescer> weakFactory_{*this};
};

} // namespace kestrovane
