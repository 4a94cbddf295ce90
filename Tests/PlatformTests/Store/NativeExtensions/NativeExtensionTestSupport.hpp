#pragma once

#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/ManualExecutor.hpp"

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace kestrovane::test {

// The main thread for tests whose children answer from threads of their own: a
// manual executor on the fake clock that can also wait for the next task posted
// from another thread. Time only moves through advance().
class WaitingExecutor final : public MainExecutor {
public:
    explicit WaitingExecutor(FakeClock& clock) : manual_(clock) {}

    void post(Task task) override;
    CancellationToken postAfter(std::chrono::nanoseconds delay, Task task) override {
        return manual_.postAfter(delay, std::move(task));
    }
    [[nodiscard]] bool isCurrent() const override { return manual_.isCurrent(); }

    void advance(std::chrono::nanoseconds interval) { manual_.advance(interval); }

    // Runs posted tasks until `done` holds; false when nothing is posted for 30
    // seconds, which only a broken child causes.
    [[nodiscard]] bool runUntil(const std::function<bool()>& done);

private:
    ManualExecutor manual_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::uint64_t postCount_ = 0;
};

// Waits until `process` has exited (30 seconds at most); it may wait to be reaped.
[[nodiscard]] bool waitUntilGone(pid_t process);

// Children of this test process, exited-but-unreaped ones included.
[[nodiscard]] int childProcessCount();

} // namespace kestrovane::test
