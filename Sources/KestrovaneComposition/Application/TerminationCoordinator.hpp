#pragma once

#include "KestrovaneComposition/Application/ApplicationClients.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>

namespace kestrovane {

// The clipboard history's part in the application's life. Empty closures stand
// for a build without a clipboard history.
struct ClipboardHistoryLifecycleClient {
    // Loads the history and starts watching the clipboard.
    std::function<void()> startMonitoring = {};
    std::function<void()> stopMonitoring = {};
    // Writes the history to disk, then calls `completion` on the main thread.
    std::function<void(OnceCallable<void()> completion)> flushForTermination = {};
};

// Starts clipboard monitoring once per services start, stops it once, and holds a
// termination back until the history is on disk. Main thread only.
class TerminationCoordinator {
public:
    explicit TerminationCoordinator(ClipboardHistoryLifecycleClient clipboardHistory);

    void startClipboardMonitoringIfNeeded();
    void stopClipboardMonitoringIfStarted();

    // The first request stops monitoring, flushes the history and then replies
    // true; later requests only answer `later`. A history that was never loaded has
    // nothing of this run to keep, so the first request answers `now` without
    // writing over the file.
    [[nodiscard]] ApplicationTerminateReply shouldTerminate(OnceCallable<void(bool confirmed)> reply);

    [[nodiscard]] bool isClipboardMonitoringStarted() const { return isClipboardMonitoringStarted_; }
    [[nodiscard]] bool isTerminationReplyPending() const { return isTerminationReplyPending_; }

private:
    ClipboardHistoryLifecycleClient clipboardHistory_;
    bool isTerminationReplyPending_ = false;
    bool isClipboardMonitoringStarted_ = false;
    bool hasLoadedClipboardHistory_ = false;
};

} // namespace kestrovane
