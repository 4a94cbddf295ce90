#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "LauncherFeature/Navigation/LauncherScopeProvider.hpp"

#include <chrono>
#include <functional>
#include <memory>

namespace kestrovane {

class MainExecutor;

// Keeps a running extension's presented detail or form fresh: re-runs its request
// at a fixed interval while the presentation says it is still loading, for at most
// the loading read limit, and hands over every answer (the presentation and what
// the extension said meanwhile).
class LauncherRuntimePresentationObserver : public std::enable_shared_from_this<LauncherRuntimePresentationObserver> {
public:
    using ResultHandler = std::function<void(const ExtensionRuntimeResult&)>;

    static constexpr double defaultRefreshInterval = 0.25; // seconds

    // `refreshInterval` is in seconds, positive and finite.
    LauncherRuntimePresentationObserver(MainExecutor& main, const Clock& clock, LauncherScopeProvider provider,
                                        double refreshInterval);

    // Polls only for an extension-runtime action; the first poll comes one
    // interval later. Replaces a running poll.
    void observe(const CommandAction& action, ResultHandler onResult);
    void cancel();

    [[nodiscard]] bool isPolling() const { return task_.isActive(); }

private:
    void schedulePoll(CancellationToken task, ExtensionRuntimeRequest request, MonotonicTime started,
                      ResultHandler onResult);

    MainExecutor& main_;
    const Clock& clock_;
    LauncherScopeProvider provider_;
    std::chrono::nanoseconds refreshInterval_;
    ScopedCancellation task_;
    ScopedCancellation pendingPoll_;
};

} // namespace kestrovane
