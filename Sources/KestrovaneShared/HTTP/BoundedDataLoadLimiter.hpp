#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace kestrovane {

// A counting admission gate: at most `maximumConcurrentLoads` holders at once and
// at most `maximumPendingLoads` callers waiting for a slot. When the line is full
// the oldest waiter is turned away, not the newest. Waiting is a stored callback,
// so no thread is held while a caller waits.
class BoundedDataLoadLimiter : public std::enable_shared_from_this<BoundedDataLoadLimiter> {
public:
    using Admission = OnceCallable<void(bool admitted)>;

    // Callers pass already clamped limits (at least 1 and at least 0).
    [[nodiscard]] static std::shared_ptr<BoundedDataLoadLimiter> create(int maximumConcurrentLoads,
                                                                        int maximumPendingLoads);

    // Calls `admission` exactly once, never under the limiter's lock: true when the
    // caller now holds a slot and must call release() exactly once, false when it
    // holds nothing (refused, turned away from a full line, or `token` cancelled
    // while waiting). It may run inside this call or on the thread that releases.
    void acquire(const CancellationToken& token, Admission admission);

    // Gives a slot back, handing it straight to the oldest waiter when there is one.
    void release();

    [[nodiscard]] int activeLoadCount() const;
    [[nodiscard]] std::size_t waiterCount() const;

private:
    struct Waiter {
        std::uint64_t id;
        Admission admission;
    };

    BoundedDataLoadLimiter(int maximumConcurrentLoads, int maximumPendingLoads);
    void cancelWaiter(std::uint64_t id);

    const int maximumConcurrentLoads_;
    const int maximumPendingLoads_;
    mutable std::mutex mutex_;
    int activeLoadCount_ = 0;
    std::deque<Waiter> waiters_;
    std::uint64_t nextWaiterID_ = 0;
};

} // namespace kestrovane
