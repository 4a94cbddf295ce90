#pragma once

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "Support/ManualExecutor.hpp"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace kestrovane::test {

// The main thread for tests whose children answer from threads of their own: a
// manual executor on the fake clock that can also wait for the next task posted
// from another thread. Time only moves through advance().
class WaitingExecutor final : public MainExecutor {
public:
    explicit WaitingExecutor(FakeClock& clock) : owned_(std::in_place, clock), manual_(*owned_) {}
    // Over a manual executor the rest of the test posts to as well: tasks posted
    // here run there, and posting here wakes a wait.
    explicit WaitingExecutor(ManualExecutor& manual) : manual_(manual) {}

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
    std::optional<ManualExecutor> owned_;
    ManualExecutor& manual_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::uint64_t postCount_ = 0;
};

} // namespace kestrovane::test
