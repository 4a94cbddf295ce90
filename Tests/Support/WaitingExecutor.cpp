/*
 * Runs a manual executor's tasks on the test's thread and sleeps until another thread posts more.
 */
#include "Support/WaitingExecutor.hpp"

namespace kestrovane::test {

void WaitingExecutor::post(Task task) {
    // Queued before the count rises, so a woken waiter finds the task.
    manual_.post(std::move(task));
    {
        const std::lock_guard lock(mutex_);
        ++postCount_;
    }
    posted_.notify_all();
}

bool WaitingExecutor::runUntil(const std::function<bool()>& done) {
    for (;;) {
        std::uint64_t seen = 0;
        {
            const std::lock_guard lock(mutex_);
            // Read before the queue runs: a post arriving during the run changes the count and
            // ends the wait at once.
            seen = postCount_;
        }
        manual_.runUntilIdle();
        if (done()) {
            return true;
        }
        std::unique_lock lock(mutex_);
        if (!posted_.wait_for(lock, std::chrono::seconds(30), [&] { return postCount_ != seen; })) {
            return false;
        }
    }
}

} // namespace kestrovane::test
