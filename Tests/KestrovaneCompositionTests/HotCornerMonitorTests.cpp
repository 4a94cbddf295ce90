/*
 * Exercises HotCornerMonitor on a hand-advanced clock: a test places the pointer, lets the monitor
 * take a reading and counts the triggers. One fixture offers no motion reports, so readings come
 * from the polling timer; the other gives the monitor a motion watch, and a reading follows a
 * reported move. In both, the monitor remembers that the pointer is already in a corner, so the
 * pointer must leave, and be read outside, before a second trigger can count.
 */
#include "KestrovaneComposition/Shortcuts/HotCornerMonitor.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

struct HotCornerFixture : ::testing::Test {
    FakeClock clock;
    ManualExecutor main{clock};
    HotCornerPoint pointer{500, 500};
    std::vector<HotCornerRect> screens{{0, 0, 1920, 1080}};
    HotCornerMonitor monitor{main, clock, {[this] { return pointer; }, [this] { return screens; }}};
    int triggers = 0;

    void configure(bool enabled, HotCornerPosition corner) {
        monitor.configure(enabled, corner, [this] { ++triggers; });
    }
    // One polling period: the reading is taken and evaluated.
    void poll() { main.advance(HotCornerMonitor::fallbackPollingInterval); }
};

} // namespace

TEST_F(HotCornerFixture, RestingInTheCornerTriggersOnce) {
    configure(true, HotCornerPosition::topLeft);
    // Heights grow upwards: on this 1920 × 1080 screen the top-left corner is (0, 1080) and the
    // bottom-right one is (1920, 0).
    pointer = {0, 1080};
    // Five readings inside the zone give one trigger: the entry counts, not the stay.
    for (int index = 0; index < 5; ++index) {
        poll();
    }
    EXPECT_EQ(triggers, 1);
}

TEST_F(HotCornerFixture, EntryWithinTheCooldownIsSwallowedAndLatched) {
    configure(true, HotCornerPosition::bottomRight);
    pointer = {1919, 1};
    poll();
    ASSERT_EQ(triggers, 1);
    // New settings reset the latch; the next reading, 0.5 s after the trigger, is an
    // entry inside the 0.55 s cooldown.
    configure(true, HotCornerPosition::bottomLeft);
    configure(true, HotCornerPosition::bottomRight);
    poll();
    poll();
    EXPECT_EQ(triggers, 1) << "swallowed, and the latch holds while the pointer stays";
    // Leaving clears the latch. With half a second per reading, the trigger falls at 0.5 s, the
    // swallowed entry at 1.0 s and the new entry below at 2.5 s, well past the cooldown.
    pointer = {900, 500};
    poll();
    pointer = {1919, 1};
    poll();
    EXPECT_EQ(triggers, 2);
}

TEST_F(HotCornerFixture, ZoneIsAFiftyPointSquareWithHalfOpenEdges) {
    struct Case {
        HotCornerPoint point;
        bool inside;
    };
    // Bottom-left corner (0, 0): zone from (-25, -25) inclusive to (25, 25) exclusive.
    const std::vector<Case> cases = {
        {{0, 0}, true}, {{24.9, 24.9}, true}, {{25, 0}, false}, {{0, 25}, false}, {{-25, -25}, true}};
    for (const auto& item : cases) {
        const auto corner = cornerPoint(screens[0], HotCornerPosition::bottomLeft);
        const HotCornerRect zone{corner->x - 25, corner->y - 25, 50, 50};
        EXPECT_EQ(zone.contains(item.point), item.inside) << item.point.x << "," << item.point.y;
    }
}

TEST_F(HotCornerFixture, EachScreenHasItsOwnCornerZone) {
    screens = {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
    configure(true, HotCornerPosition::topRight);
    pointer = {1919, 1079}; // the inner top corner of the first screen
    poll();
    EXPECT_EQ(triggers, 1);
    pointer = {3839, 1079}; // straight into the second screen's zone: still inside a zone
    poll();
    EXPECT_EQ(triggers, 1);
}

TEST_F(HotCornerFixture, SwitchingOffStopsPollingAndStopThenStartWorksAgain) {
    configure(true, HotCornerPosition::topLeft);
    EXPECT_TRUE(monitor.isWatching());
    configure(false, HotCornerPosition::topLeft);
    EXPECT_FALSE(monitor.isWatching());
    EXPECT_EQ(main.pendingCount(), 0u);

    configure(true, HotCornerPosition::topLeft);
    monitor.stop();
    // These are the settings used before the stop, so stop has to forget them; otherwise this call
    // would only swap the trigger and leave the monitor idle.
    configure(true, HotCornerPosition::topLeft);
    EXPECT_TRUE(monitor.isWatching());
    pointer = {0, 1080};
    poll();
    EXPECT_EQ(triggers, 1);
}

TEST_F(HotCornerFixture, ReconfiguringWithTheSameSettingsOnlyReplacesTheTrigger) {
    configure(true, HotCornerPosition::topLeft);
    int replaced = 0;
    monitor.configure(true, HotCornerPosition::topLeft, [&] { ++replaced; });
    pointer = {0, 1080};
    poll();
    EXPECT_EQ(triggers, 0);
    EXPECT_EQ(replaced, 1);
}

namespace {

// A desktop that reports the pointer's motion: the test moves the pointer and says so.
struct HotCornerMotionFixture : ::testing::Test {
    // The life of this object is the subscription: it sets the fixture's flag when made and clears
    // it when destroyed, so the flag tells whether the monitor still holds its watch.
    struct Watch final : PointerMotionWatch {
        explicit Watch(bool& isWatching) : isWatching(isWatching) { isWatching = true; }
        ~Watch() override { isWatching = false; }
        bool& isWatching;
    };

    FakeClock clock;
    ManualExecutor main{clock};
    HotCornerPoint pointer{500, 500};
    int readings = 0;
    std::function<void()> moved;
    bool isMotionWatched = false;
    HotCornerMonitor monitor{main,
                             clock,
                             {[this] {
                                  ++readings;
                                  return pointer;
                              },
                              [] {
                                  return std::vector<HotCornerRect>{{0, 0, 1920, 1080}};
                              },
                              [this](std::function<void()> onMotion) {
                                  moved = std::move(onMotion);
                                  return std::make_unique<Watch>(isMotionWatched);
                              }}};
    int triggers = 0;
};

} // namespace

TEST_F(HotCornerMotionFixture, ThePointerIsReadOnceAfterEachBurstOfMotionAndNeverWhileItRests) {
    monitor.configure(true, HotCornerPosition::topLeft, [this] { ++triggers; });
    ASSERT_TRUE(isMotionWatched);
    main.advance(1min);
    EXPECT_EQ(readings, 0);

    pointer = {0, 1080};
    // Three reports before the executor runs are merged into a single reading.
    moved();
    moved();
    moved();
    main.runUntilIdle();
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(triggers, 1);

    // One second puts the next entry beyond the 0.55 s cooldown.
    clock.advance(1s);
    pointer = {900, 500};
    moved();
    // The executor must run while the pointer is away. If both moves came before one reading, the
    // monitor would see only the corner and the latch would hold.
    main.runUntilIdle();
    pointer = {0, 1080};
    moved();
    main.runUntilIdle();
    EXPECT_EQ(triggers, 2);

    monitor.configure(false, HotCornerPosition::topLeft, [this] { ++triggers; });
    EXPECT_FALSE(isMotionWatched);
    EXPECT_FALSE(monitor.isWatching());
}

TEST_F(HotCornerFixture, WhereTheDesktopCannotReportMotionThePointerIsPolled) {
    // A null watch means that motion cannot be reported, and the monitor must fall back to its
    // timer. The fixture's own monitor is never configured here, so the trigger can only come from
    // this one.
    HotCornerMonitor polling{main,
                             clock,
                             {[this] { return pointer; }, [this] { return screens; },
                              [](const std::function<void()>&) { return std::unique_ptr<PointerMotionWatch>(); }}};
    polling.configure(true, HotCornerPosition::topLeft, [this] { ++triggers; });
    pointer = {0, 1080};
    poll();
    EXPECT_EQ(triggers, 1);
}
