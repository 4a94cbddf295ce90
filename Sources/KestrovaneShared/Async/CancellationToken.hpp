#pragma once

#include <functional>
#include <memory>

namespace kestrovane {

// A shared cancellation flag. Copies observe the same flag, so the side that
// starts work keeps one copy and hands another to the work itself.
class CancellationToken {
public:
    CancellationToken();

    void cancel() const;
    [[nodiscard]] bool isCancelled() const;

    // Runs `handler` once when the token is cancelled, on the cancelling thread;
    // immediately when it already is. Used to stop child processes and transfers.
    void onCancel(std::function<void()> handler) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Owns a token and cancels it when replaced or destroyed: a session keeps one per
// debounce or request so that starting the next one cancels the previous.
class ScopedCancellation {
public:
    ScopedCancellation() = default;
    explicit ScopedCancellation(CancellationToken token);
    ScopedCancellation(ScopedCancellation&& other) noexcept;
    ScopedCancellation& operator=(ScopedCancellation&& other) noexcept;
    ScopedCancellation(const ScopedCancellation&) = delete;
    ScopedCancellation& operator=(const ScopedCancellation&) = delete;
    ~ScopedCancellation();

    void reset(CancellationToken token);
    void cancel();
    [[nodiscard]] bool isActive() const { return token_ != nullptr; }

private:
    std::unique_ptr<CancellationToken> token_;
};

} // namespace kestrovane
