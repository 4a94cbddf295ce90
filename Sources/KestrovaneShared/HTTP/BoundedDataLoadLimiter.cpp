/*
 * Hands out a fixed number of load slots and parks further callers as callbacks in a bounded
 * queue, oldest first. acquire grants, refuses or parks a caller; a parked one leaves through
 * release, through cancelWaiter, or when a newer caller pushes it out. Whichever path removes a
 * waiter under the mutex is the one that answers it, after unlocking, so no waiter is answered
 * twice.
 */
#include "KestrovaneShared/HTTP/BoundedDataLoadLimiter.hpp"

#include <algorithm>
#include <optional>

namespace kestrovane {

std::shared_ptr<BoundedDataLoadLimiter> BoundedDataLoadLimiter::create(int maximumConcurrentLoads,
                                                                       int maximumPendingLoads) {
    // The constructor is private, so make_shared cannot reach it; shared ownership is needed for
    // weak_from_this in acquire.
    return std::shared_ptr<BoundedDataLoadLimiter>(
        new BoundedDataLoadLimiter(maximumConcurrentLoads, maximumPendingLoads));
}

BoundedDataLoadLimiter::BoundedDataLoadLimiter(int maximumConcurrentLoads, int maximumPendingLoads)
    : maximumConcurrentLoads_(maximumConcurrentLoads), maximumPendingLoads_(maximumPendingLoads) {}

void BoundedDataLoadLimiter::acquire(const CancellationToken& token, Admission admission) {
    enum class Decision { admitted, refused, waiting };
    auto decision = Decision::refused;
    std::optional<Waiter> turnedAway;
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        if (token.isCancelled()) {
            decision = Decision::refused;
        } else if (activeLoadCount_ < maximumConcurrentLoads_) {
            ++activeLoadCount_;
            decision = Decision::admitted;
        } else if (maximumPendingLoads_ > 0) {
            // With one slot and two pending places, A holds the slot while B and C wait; D then
            // pushes out B, leaving C and D.
            if (static_cast<int>(waiters_.size()) >= maximumPendingLoads_) {
                turnedAway = std::move(waiters_.front());
                waiters_.pop_front();
            }
            id = nextWaiterID_++;
            waiters_.push_back({id, std::move(admission)});
            decision = Decision::waiting;
        }
    }
    if (turnedAway) {
        turnedAway->admission(false);
    }
    // Only the waiting branch moved the callback away, so it is still usable here.
    if (decision != Decision::waiting) {
        admission(decision == Decision::admitted);
        return;
    }
    // A cancellation that arrived meanwhile runs this at once and takes the new
    // waiter out of the line again.
    token.onCancel([weak = weak_from_this(), id] {
        if (auto limiter = weak.lock()) {
            limiter->cancelWaiter(id);
        }
    });
}

void BoundedDataLoadLimiter::release() {
    std::optional<Waiter> next;
    {
        std::lock_guard lock(mutex_);
        if (waiters_.empty()) {
            --activeLoadCount_;
            return;
        }
        // The slot passes to the oldest waiter; the count stays.
        next = std::move(waiters_.front());
        waiters_.pop_front();
    }
    next->admission(true);
}

void BoundedDataLoadLimiter::cancelWaiter(std::uint64_t id) {
    std::optional<Waiter> cancelled;
    {
        std::lock_guard lock(mutex_);
        const auto match = std::find_if(waiters_.begin(), waiters_.end(), [id](const Waiter& w) { return w.id == id; });
        // A waiter no longer in line has already been admitted or turned away, so a late
        // cancellation changes nothing.
        if (match == waiters_.end()) {
            return;
        }
        cancelled = std::move(*match);
        waiters_.erase(match);
    }
    cancelled->admission(false);
}

int BoundedDataLoadLimiter::activeLoadCount() const {
    std::lock_guard lock(mutex_);
    return activeLoadCount_;
}

std::size_t BoundedDataLoadLimiter::waiterCount() const {
    std::lock_guard lock(mutex_);
    return waiters_.size();
}

} // namespace kestrovane
