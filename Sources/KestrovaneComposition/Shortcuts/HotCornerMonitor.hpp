#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "Platform/X11/X11PointerMotion.hpp"
#include "SettingsFeature/HotCornerPreferences.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrovane {

class MainExecutor;

// Global coordinates with the origin at the bottom left of the primary screen and
// y growing upwards; the live pointer source converts from the desktop's top-left origin.
struct HotCornerPoint {
    double x = 0;
    double y = 0;
};

struct HotCornerRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    // The lower and left edges belong to the rectangle, the upper and right do not.
    [[nodiscard]] bool contains(HotCornerPoint point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
};

// Where the pointer is and which screens there are, in the order the desktop lists them.
struct HotCornerPointerSource {
    using WatchMotion = std::function<std::unique_ptr<PointerMotionWatch>(std::function<void()> moved)>;

    std::function<HotCornerPoint()> pointerLocation;
    std::function<std::vector<HotCornerRect>()> screenFrames;
    // Calls `moved` on the main thread as the pointer moves anywhere; none (or no
    // watch) when the desktop cannot tell.
    WatchMotion watchMotion = {};
};

// Calls its trigger when the pointer enters the selected corner of any screen, once per
// entry and never twice within the cooldown. It evaluates the pointer after it moves,
// at most one evaluation pending at a time, and polls it only where the desktop cannot
// report motion.
class HotCornerMonitor {
public:
    static constexpr std::chrono::milliseconds fallbackPollingInterval{500};
    static constexpr std::chrono::milliseconds triggerCooldown{550};
    static constexpr double cornerZoneSize = 50;

    HotCornerMonitor(MainExecutor& main, const Clock& clock, HotCornerPointerSource pointer);
    HotCornerMonitor(const HotCornerMonitor&) = delete;
    HotCornerMonitor& operator=(const HotCornerMonitor&) = delete;

    void configure(bool isEnabled, HotCornerPosition corner, std::function<void()> onTrigger);
    void stop();

    [[nodiscard]] bool isWatching() const { return motion_ != nullptr || polling_.isActive(); }

private:
    void startWatching();
    void stopWatching();
    void scheduleEvaluation();
    void schedulePoll();
    void evaluate();
    void trigger();

    MainExecutor& main_;
    const Clock& clock_;
    HotCornerPointerSource pointer_;
    std::unique_ptr<PointerMotionWatch> motion_;
    bool isEvaluationPending_ = false;
    ScopedCancellation polling_;
    bool isHelperEnabled_ = false;
    HotCornerPosition selectedCorner_ = HotCornerPosition::none;
    bool isInsideCornerZone_ = false;
    std::optional<MonotonicTime> lastTriggerTime_; // none: never triggered
    std::function<void()> onTrigger_;
    WeakReferenceFactory<HotCornerMonitor> weakFactory_{*this};
};

// The point of `frame` that `corner` names (none for `none`).
[[nodiscard]] std::optional<HotCornerPoint> cornerPoint(const HotCornerRect& frame, HotCornerPosition corner);

} // namespace kestrovane
