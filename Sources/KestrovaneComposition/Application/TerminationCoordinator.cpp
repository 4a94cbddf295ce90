/*
 * Ties clipboard monitoring to termination with three flags, all used on the main thread. Starting
 * and stopping switch one flag back and forth, while the flags for a loaded history and a pending
 * reply stay set once raised.
 */
#include "KestrovaneComposition/Application/TerminationCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

namespace kestrovane {

TerminationCoordinator::TerminationCoordinator(ClipboardHistoryLifecycleClient clipboardHistory)
    : clipboardHistory_(std::move(clipboardHistory)) {}

void TerminationCoordinator::startClipboardMonitoringIfNeeded() {
    assertMainThread();
    if (isClipboardMonitoringStarted_) {
        return;
    }
    // Set before the call, so a nested start returns early.
    isClipboardMonitoringStarted_ = true;
    if (clipboardHistory_.startMonitoring) {
        clipboardHistory_.startMonitoring();
        // Stopping leaves this set, so a history loaded earlier is still flushed after monitoring
        // has ended.
        hasLoadedClipboardHistory_ = true;
    }
}

void TerminationCoordinator::stopClipboardMonitoringIfStarted() {
    assertMainThread();
    if (!isClipboardMonitoringStarted_) {
        return;
    }
    isClipboardMonitoringStarted_ = false;
    if (clipboardHistory_.stopMonitoring) {
        clipboardHistory_.stopMonitoring();
    }
}

ApplicationTerminateReply TerminationCoordinator::shouldTerminate(OnceCallable<void(bool confirmed)> reply) {
    assertMainThread();
    if (isTerminationReplyPending_) {
        // The `reply` of a later request is dropped uncalled; only the first one is answered.
        return ApplicationTerminateReply::later;
    }
    isTerminationReplyPending_ = true;
    stopClipboardMonitoringIfStarted();
    // An empty history in memory would replace the one on disk.
    if (!hasLoadedClipboardHistory_ || !clipboardHistory_.flushForTermination) {
        return ApplicationTerminateReply::now;
    }
    clipboardHistory_.flushForTermination([reply = std::move(reply)]() mutable { reply(true); });
    return ApplicationTerminateReply::later;
}

} // namespace kestrovane
