#pragma once

#include "KestrovaneShared/CancellationToken.hpp"
#include "KestrovaneShared/Clock.hpp"
#include "KestrovaneShared/WeakReferenceFactory.hpp"
#include "SettingsFeature/HotCornerPreferences.hpp"

#include <functional>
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
    std::function<HotCornerPoint()> pointerLocation;
    std::function<std::vector<HotCornerRect>()> screenFrames;
};

// Calls its trigger when the pointer enters the selected corner of any screen, once per
// entry and never twice within the cooldown. X11 offers no pointer-motion monitor to an
// ordinary client, so the pointer is polled.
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

    [[nodiscard]] bool isWatching() const { return polling_.isActive(); }

private:
    void startWatching();
    void stopWatching();
    void schedulePoll();
    void evaluate();
    void trigger();

    MainExecutor& main_;
    const Clock& clock_;
    HotCornerPointerSource pointer_;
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
