/*
 * Watches the pointer and runs a handler when it enters a small zone around the chosen screen
 * corner. Motion events drive the check where the pointer source offers them; otherwise a
 * repeating timer does. Both ways end in `evaluate`, which fires on entry only, and `trigger` adds
 * a cooldown. Callbacks hold the monitor weakly, since the handler may destroy it.
 */
#include "KestrovaneComposition/Shortcuts/HotCornerMonitor.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"

namespace kestrovane {

// Here y grows upwards, so the top is `maxY`: a 1920 by 1080 frame at 0,0 has its top right at
// 1920,1080 and its bottom right at 1920,0. Pointer and frames must share that system.
std::optional<HotCornerPoint> cornerPoint(const HotCornerRect& frame, HotCornerPosition corner) {
    const double minX = frame.x;
    const double maxX = frame.x + frame.width;
    const double minY = frame.y;
    const double maxY = frame.y + frame.height;
    switch (corner) {
    case HotCornerPosition::topLeft:
        return HotCornerPoint{minX, maxY};
    case HotCornerPosition::topRight:
        return HotCornerPoint{maxX, maxY};
    case HotCornerPosition::bottomLeft:
        return HotCornerPoint{minX, minY};
    case HotCornerPosition::bottomRight:
        return HotCornerPoint{maxX, minY};
    case HotCornerPosition::none:
        break;
    }
    return std::nullopt;
}

HotCornerMonitor::HotCornerMonitor(MainExecutor& main, const Clock& clock, HotCornerPointerSource pointer)
    : main_(main), clock_(clock), pointer_(std::move(pointer)) {}

void HotCornerMonitor::configure(bool isEnabled, HotCornerPosition corner, std::function<void()> onTrigger) {
    assertMainThread();
    onTrigger_ = std::move(onTrigger);
    // The handler is replaced even so, but the inside flag is kept: a settings change that leaves
    // the corner alone must not fire again under a resting pointer.
    if (isEnabled == isHelperEnabled_ && corner == selectedCorner_) {
        return;
    }
    isHelperEnabled_ = isEnabled;
    selectedCorner_ = corner;
    isInsideCornerZone_ = false;
    if (isEnabled && corner != HotCornerPosition::none) {
        startWatching();
    } else {
        stopWatching();
    }
}

void HotCornerMonitor::stop() {
    assertMainThread();
    // Forget the settings too, so that configuring the same settings again after a
    // stop starts watching instead of finding nothing changed.
    isHelperEnabled_ = false;
    selectedCorner_ = HotCornerPosition::none;
    stopWatching();
}

void HotCornerMonitor::startWatching() {
    if (isWatching()) {
        return;
    }
    if (pointer_.watchMotion) {
        motion_ = pointer_.watchMotion([target = weakFactory_.reference()] {
            if (auto* monitor = target.get()) {
                monitor->scheduleEvaluation();
            }
        });
    }
    // Reached with no motion source, or one that gave no watch: polling takes over.
    if (!motion_) {
        schedulePoll();
    }
}

void HotCornerMonitor::stopWatching() {
    motion_.reset();
    polling_.cancel();
    isInsideCornerZone_ = false;
}

// Folds a burst of motion events into one check on the main loop. The watch may end before that
// check runs, hence the second look at `motion_`.
void HotCornerMonitor::scheduleEvaluation() {
    if (isEvaluationPending_) {
        return;
    }
    isEvaluationPending_ = true;
    main_.post([target = weakFactory_.reference()] {
        if (auto* monitor = target.get()) {
            monitor->isEvaluationPending_ = false;
            if (monitor->motion_) {
                monitor->evaluate();
            }
        }
    });
}

void HotCornerMonitor::schedulePoll() {
    polling_.reset(main_.postAfter(fallbackPollingInterval, [target = weakFactory_.reference()] {
        if (auto* monitor = target.get()) {
            monitor->evaluate();
        }
        // The trigger may have destroyed the monitor.
        if (auto* monitor = target.get(); monitor && monitor->polling_.isActive()) {
            monitor->schedulePoll();
        }
    }));
}

void HotCornerMonitor::evaluate() {
    if (!isHelperEnabled_ || selectedCorner_ == HotCornerPosition::none) {
        stopWatching();
        return;
    }
    const auto pointer = pointer_.pointerLocation();
    for (const auto& frame : pointer_.screenFrames()) {
        const auto corner = cornerPoint(frame, selectedCorner_);
        // The zone is centred on the corner, so it reaches half its size beyond both edges. The
        // corner has a value because `none` returned above.
        const HotCornerRect zone{corner->x - cornerZoneSize / 2, corner->y - cornerZoneSize / 2, cornerZoneSize,
                                 cornerZoneSize};
        if (zone.contains(pointer)) {
            if (!isInsideCornerZone_) {
                // Set even if the cooldown then refuses the trigger, so the pointer must leave and
                // come back to try again.
                isInsideCornerZone_ = true;
                trigger();
            }
            return;
        }
    }
    isInsideCornerZone_ = false;
}

void HotCornerMonitor::trigger() {
    const auto now = clock_.monotonicNow();
    // The last time outlives `stop` and new settings, so switching the corner off and on does not
    // shorten the wait.
    if (lastTriggerTime_ && now - *lastTriggerTime_ < triggerCooldown) {
        return;
    }
    lastTriggerTime_ = now;
    if (onTrigger_) {
        onTrigger_();
    }
}

} // namespace kestrovane
