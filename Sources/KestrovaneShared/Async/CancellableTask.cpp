/*
 * Keeps a task in a shared slot that either a call or a cancellation empties, whichever takes it
 * first.
 */
#include "KestrovaneShared/Async/CancellableTask.hpp"

#include <mutex>
#include <utility>

namespace kestrovane {

struct CancellableTask::Slot {
    std::mutex mutex;
    OnceCallable<void()> task;

    // The caller destroys or runs what it takes, outside the lock.
    OnceCallable<void()> take() {
        std::lock_guard lock(mutex);
        return std::exchange(task, {});
    }
};

CancellableTask::CancellableTask(const CancellationToken& token, OnceCallable<void()> task)
    : slot_(std::make_shared<Slot>()) {
    slot_->task = std::move(task);
    // The handler holds the slot weakly, so a long-lived token does not keep the task alive once
    // every copy is gone.
    token.onCancel([weakSlot = std::weak_ptr<Slot>(slot_)] {
        if (const auto slot = weakSlot.lock()) {
            slot->take();
        }
    });
}

void CancellableTask::operator()() const {
    if (auto task = slot_->take()) {
        task();
    }
}

} // namespace kestrovane
