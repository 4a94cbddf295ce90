/*
 * Turns moves of the clipboard's change count into capture events. A timer or the clipboard's own
 * notification leads to poll, which compares the count with the last one seen, applies the ignore
 * rule, reads the contents and hands them to onCapture. The monitoring_ handle decides whether a
 * scheduled poll still runs.
 */
#include "ClipboardFeature/ClipboardCaptureMonitor.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

namespace kestrovane {
namespace {

// Picks one content by rank: file, then image, then text. A snapshot with both a file URL and text
// becomes a File, and the text is dropped. An empty snapshot gives nothing.
std::optional<ClipboardCapturedContent> capturedContent(ClipboardPasteboardSnapshot snapshot) {
    if (snapshot.fileURL) {
        return ClipboardCapturedContents::File{std::move(*snapshot.fileURL)};
    }
    if (snapshot.imageData) {
        return ClipboardCapturedContents::Image{std::move(*snapshot.imageData), std::move(snapshot.sourceURLText)};
    }
    if (snapshot.text) {
        return ClipboardCapturedContents::Text{std::move(*snapshot.text)};
    }
    return std::nullopt;
}

} // namespace

ClipboardCaptureMonitor::ClipboardCaptureMonitor(Dependencies dependencies)
    : dependencies_(std::move(dependencies)), lastChangeCount_(dependencies_.pasteboard.changeCount()) {}

ClipboardCaptureMonitor::~ClipboardCaptureMonitor() = default;

void ClipboardCaptureMonitor::poll(bool force, std::optional<ClipboardSourceApplication> sourceApplication) {
    assertMainThread();
    // Read before the contents, so a copy that lands in between moves the count past the recorded
    // one and the next poll reads again.
    const auto count = dependencies_.pasteboard.changeCount();
    if (force) {
        // Recording the count here keeps the next unforced poll from capturing the same contents
        // twice.
        lastChangeCount_ = count;
        sourceApplication.reset();
    } else {
        if (count == lastChangeCount_) {
            return;
        }
        // Recorded before the ignore check, which is what consumes an ignored copy: if the count
        // goes from 7 to 8 there, the next poll finds 8 again and returns.
        lastChangeCount_ = count;
        if (!sourceApplication) {
            sourceApplication = dependencies_.sourceApplications.frontmostExcludingCurrentApplication();
        }
        if (sourceApplication && dependencies_.isIgnoredSourceApplication(*sourceApplication)) {
            return;
        }
    }
    auto content = capturedContent(dependencies_.pasteboard.snapshot());
    if (!content) {
        return;
    }
    dependencies_.onCapture({std::move(*content), std::move(sourceApplication), dependencies_.clock.wallNow()});
}

void ClipboardCaptureMonitor::startMonitoring() {
    assertMainThread();
    if (monitoring_.isActive()) {
        return;
    }
    if (dependencies_.pasteboard.observeChanges) {
        observeChanges();
    } else {
        scheduleTick();
    }
    // The clipboard as it stands is read on the next turn, after what starts beside the
    // monitor: the first reading of another program's clipboard can take tens of milliseconds.
    dependencies_.main.post(weakFactory_.bind([](ClipboardCaptureMonitor& self) {
        if (self.monitoring_.isActive()) {
            self.poll(true, std::nullopt);
        }
    }));
}

void ClipboardCaptureMonitor::stopMonitoring() {
    assertMainThread();
    monitoring_.cancel();
}

bool ClipboardCaptureMonitor::isMonitoring() const {
    return monitoring_.isActive();
}

// Each tick schedules the next; the handle is replaced, and a stop cancels it.
void ClipboardCaptureMonitor::scheduleTick() {
    monitoring_.reset(
        dependencies_.main.postAfter(monitoringInterval, weakFactory_.bind([](ClipboardCaptureMonitor& self) {
            if (!self.monitoring_.isActive()) {
                return;
            }
            // The next tick is set before the poll, so a stopMonitoring called from onCapture
            // cancels it. In the other order the tick would start monitoring again.
            self.scheduleTick();
            self.poll(false, std::nullopt);
        })));
}

// The poll runs as its own task, outside the clipboard's own notification.
void ClipboardCaptureMonitor::observeChanges() {
    monitoring_.reset(dependencies_.pasteboard.observeChanges(weakFactory_.bind([](ClipboardCaptureMonitor& self) {
        // Two quick copies may post two polls; the first records the latest count, and the second
        // finds it unchanged and returns.
        self.dependencies_.main.post(self.weakFactory_.bind([](ClipboardCaptureMonitor& monitor) {
            if (monitor.monitoring_.isActive()) {
                monitor.poll(false, std::nullopt);
            }
        }));
    })));
}

} // namespace kestrovane
