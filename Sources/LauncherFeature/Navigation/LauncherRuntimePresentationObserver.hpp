#pragma once

#include "LauncherFeature/Navigation/LauncherScopeProvider.hpp"

#include <chrono>
#include <functional>
#include <memory>

namespace kestrovane {

class MainExecutor;

// Keeps a running extension's pushed detail fresh: re-runs its request at a
// fixed interval while the detail says it is still loading.
class LauncherRuntimePresentationObserver : public std::enable_shared_from_this<LauncherRuntimePresentationObserver> {
public:
    using PresentationHandler = std::function<void(const ExtensionRuntimePresentation&)>;

    static constexpr double defaultRefreshInterval = 0.25; // seconds

    // `refreshInterval` is in seconds, positive and finite.
    LauncherRuntimePresentationObserver(MainExecutor& main, LauncherScopeProvider provider, double refreshInterval);

    // Polls only for an extension-runtime action whose context has "actionKind"
    // "push"; the first poll comes one interval later. Replaces a running poll.
    void observe(const CommandAction& action, PresentationHandler onPresentation);
    void cancel();

    [[nodiscard]] bool isPolling() const { return task_.isActive(); }

private:
    void schedulePoll(CancellationToken task, ExtensionRuntimeRequest request, PresentationHandler onPresentation);

    MainExecutor& main_;
    LauncherScopeProvider provider_;
    std::chrono::nanoseconds refreshInterval_;
    ScopedCancellation task_;
    ScopedCancellation pendingPoll_;
};

} // namespace kestrovane
