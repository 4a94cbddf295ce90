/*
 * Implements a cancellation flag shared by all copies of a token, and an owner that cancels its
 * token on replacement or destruction. The flag changes once, under the mutex, and the handlers
 * registered until then are taken out and run by the cancelling thread.
 */
#include "KestrovaneShared/Async/CancellationToken.hpp"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace kestrovane {

struct CancellationToken::State {
    std::mutex mutex;                   // guards the handlers and the cancel transition
    std::atomic<bool> cancelled{false}; // read without the lock: ranking checks it per command
    std::vector<std::function<void()>> handlers;
};

CancellationToken::CancellationToken() : state_(std::make_shared<State>()) {}

void CancellationToken::cancel() const {
    std::vector<std::function<void()>> handlers;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled.load(std::memory_order_relaxed)) {
            return;
        }
        state_->cancelled.store(true, std::memory_order_release);
        // Taking the handlers out lets them run after the lock is released, so a handler may use
        // this same token without deadlocking.
        handlers.swap(state_->handlers);
    }
    for (auto& handler : handlers) {
        handler();
    }
}

bool CancellationToken::isCancelled() const {
    return state_->cancelled.load(std::memory_order_acquire);
}

void CancellationToken::onCancel(std::function<void()> handler) const {
    {
        std::lock_guard lock(state_->mutex);
        // Checked under the lock that cancel() holds, so a handler is either stored before the
        // swap or run below, never lost.
        if (!state_->cancelled) {
            state_->handlers.push_back(std::move(handler));
            return;
        }
    }
    handler();
}

ScopedCancellation::ScopedCancellation(CancellationToken token)
    : token_(std::make_unique<CancellationToken>(std::move(token))) {}

// The moved-from owner is left without a token, so its destructor cancels nothing.
ScopedCancellation::ScopedCancellation(ScopedCancellation&& other) noexcept = default;

ScopedCancellation& ScopedCancellation::operator=(ScopedCancellation&& other) noexcept {
    if (this != &other) {
        cancel();
        token_ = std::move(other.token_);
    }
    return *this;
}

ScopedCancellation::~ScopedCancellation() {
    cancel();
}

void ScopedCancellation::reset(CancellationToken token) {
    cancel();
    token_ = std::make_unique<CancellationToken>(std::move(token));
}

void ScopedCancellation::cancel() {
    if (token_) {
        token_->cancel();
        token_.reset();
    }
}

} // namespace kestrovane
