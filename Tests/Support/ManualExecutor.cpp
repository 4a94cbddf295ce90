/*
 * Replaces time, the main loop and the worker threads by queues that the test drains itself.
 * Posting only stores a task with its due time, read from the shared fake clock; running picks the
 * earliest one, moves the clock up to it if needed and calls it. Worker jobs wait in a queue of
 * their own and mark the thread while they run. Tasks and jobs are called with no lock held, so
 * they may post or submit more.
 */
#include "Support/ManualExecutor.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace kestrovane {

namespace {

// Set while a ManualWorkerPool job runs, which stands for a worker thread.
thread_local bool isRunningWorkerJob = false;

} // namespace

// Monotonic time starts at one hour rather than zero, which leaves room for times before the
// start.
FakeClock::FakeClock()
    : monotonic_(std::chrono::hours(1)), wall_(std::chrono::sys_days(std::chrono::year(2026) / 1 / 1)) {}

MonotonicTime FakeClock::monotonicNow() const {
    std::lock_guard lock(mutex_);
    return monotonic_;
}

WallTime FakeClock::wallNow() const {
    std::lock_guard lock(mutex_);
    return wall_;
}

void FakeClock::advance(std::chrono::nanoseconds interval) {
    std::lock_guard lock(mutex_);
    monotonic_ += interval;
    wall_ += interval;
}

// Monotonic time stays put, so due times of waiting tasks are unaffected.
void FakeClock::setWallTime(WallTime time) {
    std::lock_guard lock(mutex_);
    wall_ = time;
}

ManualExecutor::ManualExecutor(FakeClock& clock) : clock_(clock), owner_(std::this_thread::get_id()) {
    MainThread::registerExecutor(*this);
}

ManualExecutor::~ManualExecutor() {
    MainThread::unregisterExecutor(*this);
}

void ManualExecutor::post(Task task) {
    postAfter(std::chrono::nanoseconds::zero(), std::move(task));
}

CancellationToken ManualExecutor::postAfter(std::chrono::nanoseconds delay, Task task) {
    CancellationToken token;
    CancellableTask cancellable(token, std::move(task));
    std::lock_guard lock(mutex_);
    // A negative delay counts as zero. The sequence number records posting order for tasks due at
    // the same moment.
    scheduled_.push_back({clock_.monotonicNow() + std::max(delay, std::chrono::nanoseconds::zero()), nextSequence_++,
                          token, std::move(cancellable)});
    return token;
}

bool ManualExecutor::isCurrent() const {
    return std::this_thread::get_id() == owner_ && !isRunningWorkerJob;
}

// Runs at most one task, the earliest due no later than `limit`, and returns false when there is
// none.
bool ManualExecutor::runNextDue(MonotonicTime limit) {
    std::optional<Scheduled> next;
    {
        std::lock_guard lock(mutex_);
        // Cancelled entries go first, so that none of them can move the clock to its due time.
        std::erase_if(scheduled_, [](const Scheduled& item) { return item.token.isCancelled(); });
        const auto earliest = std::min_element(scheduled_.begin(), scheduled_.end(), [](const auto& a, const auto& b) {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
        if (earliest == scheduled_.end() || earliest->due > limit) {
            return false;
        }
        // Taken out of the list before the call, because the task may post and so change
        // `scheduled_`.
        next = std::move(*earliest);
        scheduled_.erase(earliest);
    }
    const auto now = clock_.monotonicNow();
    // An overdue task runs at the current time; the clock is never turned back.
    if (next->due > now) {
        clock_.advance(next->due - now);
    }
    next->task();
    return true;
}

// A task that keeps posting itself without delay keeps this loop from ending.
void ManualExecutor::runUntilIdle() {
    while (runNextDue(clock_.monotonicNow())) {
    }
}

// With tasks due in 2 s and 5 s, advancing by 3 s runs the first at 2 s, then leaves the clock at
// 3 s and the second waiting. A task posted on the way runs too if it falls due by the target.
void ManualExecutor::advance(std::chrono::nanoseconds interval) {
    const auto target = clock_.monotonicNow() + interval;
    while (runNextDue(target)) {
    }
    const auto now = clock_.monotonicNow();
    // A task may itself have advanced the clock past the target.
    if (target > now) {
        clock_.advance(target - now);
    }
}

std::size_t ManualExecutor::pendingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(scheduled_.begin(), scheduled_.end(),
                                                  [](const auto& item) { return !item.token.isCancelled(); }));
}

void ManualWorkerPool::submit(Job job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

void ManualWorkerPool::runAll() {
    for (;;) {
        Job job;
        {
            std::lock_guard lock(mutex_);
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The old value is put back rather than false, so a job that calls `runAll` still counts
        // as a worker job afterwards.
        const bool wasRunningWorkerJob = std::exchange(isRunningWorkerJob, true);
        job();
        isRunningWorkerJob = wasRunningWorkerJob;
    }
}

std::size_t ManualWorkerPool::pendingCount() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

} // namespace kestrovane
