#pragma once

#include "KestrovaneShared/Async/MainExecutor.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace kestrovane::test {

// Keeps what other threads post until the test thread runs it, so a test can wait
// for a reader thread's answer and then handle it as the main thread would.
class PostedTaskQueue final : public MainExecutor {
public:
    void post(Task task) override {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        posted_.notify_all();
    }
    CancellationToken postAfter(std::chrono::nanoseconds, Task task) override {
        post(std::move(task));
        return {};
    }
    [[nodiscard]] bool isCurrent() const override { return true; }

    // Runs the next posted task; false when none arrives within the safety limit.
    bool runNext() {
        std::unique_lock lock(mutex_);
        if (!posted_.wait_for(lock, std::chrono::seconds(10), [this] { return !tasks_.empty(); })) {
            return false;
        }
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Task> tasks_;
};

} // namespace kestrovane::test
