#include "ClipboardFeature/ClipboardCaptureMonitor.hpp"

#include "KestrovaneShared/CancellationToken.hpp"
#include "KestrovaneShared/Clock.hpp"
#include "KestrovaneShared/MainExecutor.hpp"

namespace kestrovane {
namespace {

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

struct ClipboardCaptureMonitor::State {
    explicit State(Dependencies dependencies)
        : dependencies(std::move(dependencies)), lastChangeCount(this->dependencies.pasteboard.changeCount()) {}

    Dependencies dependencies;
    std::int64_t lastChangeCount;
    // Active exactly while monitoring runs; holds the next tick.
    ScopedCancellation monitoring;

    void poll(bool force, std::optional<ClipboardSourceApplication> sourceApplication) {
        const auto count = dependencies.pasteboard.changeCount();
        if (force) {
            lastChangeCount = count;
            sourceApplication.reset();
        } else {
            if (count == lastChangeCount) {
                return;
            }
            lastChangeCount = count;
            if (!sourceApplication) {
                sourceApplication = dependencies.sourceApplications.frontmostExcludingCurrentApplication();
            }
            if (sourceApplication && dependencies.isIgnoredSourceApplication(*sourceApplication)) {
                return;
            }
        }
        auto content = capturedContent(dependencies.pasteboard.snapshot());
        if (!content) {
            return;
        }
        dependencies.onCapture({std::move(*content), std::move(sourceApplication), dependencies.clock.wallNow()});
    }

    // Each tick schedules the next; the handle is replaced, and a stop cancels it.
    static void scheduleTick(const std::shared_ptr<State>& state) {
        state->monitoring.reset(
            state->dependencies.main.postAfter(monitoringInterval, [weak = std::weak_ptr<State>(state)] {
                const auto owner = weak.lock();
                if (!owner || !owner->monitoring.isActive()) {
                    return;
                }
                scheduleTick(owner);
                owner->poll(false, std::nullopt);
            }));
    }
};

ClipboardCaptureMonitor::ClipboardCaptureMonitor(Dependencies dependencies)
    : state_(std::make_shared<State>(std::move(dependencies))) {}

ClipboardCaptureMonitor::~ClipboardCaptureMonitor() = default;

void ClipboardCaptureMonitor::poll(bool force, std::optional<ClipboardSourceApplication> sourceApplication) {
    state_->poll(force, std::move(sourceApplication));
}

void ClipboardCaptureMonitor::startMonitoring() {
    if (state_->monitoring.isActive()) {
        return;
    }
    State::scheduleTick(state_);
    state_->poll(true, std::nullopt);
}

void ClipboardCaptureMonitor::stopMonitoring() {
    state_->monitoring.cancel();
}

bool ClipboardCaptureMonitor::isMonitoring() const {
    return state_->monitoring.isActive();
}

} // namespace kestrovane
