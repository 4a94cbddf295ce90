#pragma once

#include "ClipboardFeature/ClipboardCapture.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <chrono>
#include <cstdint>
#include <functional>

namespace kestrovane {

class Clock;
class MainExecutor;

// Watches the clipboard by polling its change count on the main thread and
// turns each new copy into one capture event; copies made in an ignored
// application are consumed without one. Contents are read only when the count
// moved, or on a forced poll. A clipboard that reports its changes is polled
// after each one instead of on a timer, so nothing wakes while nobody copies.
class ClipboardCaptureMonitor {
public:
    static constexpr std::chrono::milliseconds monitoringInterval{800};

    struct Dependencies {
        ClipboardPasteboardClient pasteboard;
        ClipboardSourceApplicationClient sourceApplications;
        MainExecutor& main;
        const Clock& clock;
        std::function<bool(const ClipboardSourceApplication&)> isIgnoredSourceApplication;
        std::function<void(ClipboardCaptureEvent)> onCapture;
    };

    explicit ClipboardCaptureMonitor(Dependencies dependencies);
    ~ClipboardCaptureMonitor();
    ClipboardCaptureMonitor(const ClipboardCaptureMonitor&) = delete;
    ClipboardCaptureMonitor& operator=(const ClipboardCaptureMonitor&) = delete;

    // A forced poll captures what the clipboard holds now, credited to no
    // application and without the ignore check.
    void poll(bool force, std::optional<ClipboardSourceApplication> sourceApplication = std::nullopt);
    // A forced poll, then an unforced one after each change (or every interval
    // where the clipboard cannot report them); nothing when running.
    void startMonitoring();
    void stopMonitoring();
    [[nodiscard]] bool isMonitoring() const;

private:
    void scheduleTick();
    void observeChanges();

    Dependencies dependencies_;
    std::int64_t lastChangeCount_;
    // Active exactly while monitoring runs; holds the next tick or the change observation.
    ScopedCancellation monitoring_;
    WeakReferenceFactory<ClipboardCaptureMonitor> weakFactory_{*this};
};

} // namespace kestrovane
