/*
 * Checks the arithmetic that places the companion panel, the halo around a target and the arrow
 * between them. The accessibility bus gives frames with y down from the top, while placement works
 * with y up, so callout() flips the anchor first, then picks the screen and lays out the rest. The
 * smaller steps are tested alone before callout() puts them together.
 */
#include "OnboardingFeature/ShortcutSettingsCalloutGeometry.hpp"

#include "OnboardingFeature/ShortcutSettingsReading.hpp"
#include "Support/ScreenRectPrinting.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrovane {
namespace {

namespace Geometry = ShortcutSettingsCalloutGeometry;

const ScreenRect screen{0, 0, 1920, 1080};
// With y up, the panel takes the 30 between 1050 and 1080.
const ScreenRect visible{0, 0, 1920, 1050}; // a panel along the top

TEST(ShortcutSettingsCalloutGeometryTests, FlippingTurnsYAboutTheTopAndBack) {
    const ScreenRect read{100, 50, 300, 200}; // 50 below the top of a 1080 high screen
    // The new y is the distance from the screen's bottom to the frame's lower edge: 1080 - 50 -
    // 200 = 830. Flipping again undoes it.
    EXPECT_EQ(Geometry::flipped(read, 1080), (ScreenRect{100, 830, 300, 200}));
    EXPECT_EQ(Geometry::flipped(Geometry::flipped(read, 1080), 1080), read);
}

TEST(ShortcutSettingsCalloutGeometryTests, CompanionGoesBesideTheWindowOrIsPushedInside) {
    struct Case {
        std::string_view description;
        ScreenRect window;
        ScreenRect target;
        ScreenRect expected;
    };
    // On the right, x is 200 + 800 + 18 = 1018, and y centres on the window, not the target: 600 -
    // 470 / 2 = 365. On the left, x is 1300 - 18 - 320 = 962. Pushed inside a full screen, the
    // right place starts at 1920 - 320 = 1600, which would cover a target at 1700, so the left one
    // at 0 is used.
    for (const auto& [description, window, target, expected] : std::initializer_list<Case>{
             {"room on the right: 18 pt away, centred",
              {200, 300, 800, 600},
              {300, 400, 100, 30},
              {1018, 365, 320, 470}},
             {"no room on the right: left", {1300, 300, 600, 600}, {1400, 400, 100, 30}, {962, 365, 320, 470}},
             // Every candidate pushed inside covers the whole height; the right one (first
             // of the least covering) is kept unless it covers the target.
             {"full screen, target on the left", {0, 0, 1920, 1050}, {100, 500, 100, 30}, {1600, 290, 320, 470}},
             {"full screen, target on the right", {0, 0, 1920, 1050}, {1700, 500, 100, 30}, {0, 290, 320, 470}},
         }) {
        EXPECT_EQ(Geometry::companionFrame(window, target, 320, 470, visible), expected) << description;
    }
}

TEST(ShortcutSettingsCalloutGeometryTests, ArrowLeavesTheSideFacingTheTargetAndEndsOnTheHaloFacingIt) {
    struct Case {
        std::string_view description;
        ScreenRect companion;
        ScreenRect target;
        ScreenPoint start;
        ScreenPoint end;
    };
    // The arrow joins the middles of the two facing sides. For the target on the left that is
    // (1000, 300 + 235) to (300 + 100, 500 + 15).
    for (const auto& [description, companion, target, start, end] : std::initializer_list<Case>{
             {"target on the left", {1000, 300, 320, 470}, {300, 500, 100, 30}, {1000, 535}, {400, 515}},
             {"target straight below", {500, 600, 320, 470}, {610, 100, 100, 30}, {660, 600}, {660, 130}},
             {"target above", {500, 100, 320, 470}, {610, 800, 100, 30}, {660, 570}, {660, 800}},
         }) {
        const auto drawn = Geometry::arrow(companion, target);
        EXPECT_EQ(drawn.start, start) << description;
        EXPECT_EQ(drawn.end, end) << description;
        for (const auto& head : {drawn.headLeft, drawn.headRight}) {
            EXPECT_NEAR(std::hypot(head.x - end.x, head.y - end.y), Geometry::arrowHeadLength, 1e-9) << description;
        }
    }
    // Straight down: the head's strokes rise either side of the shaft.
    const auto down = Geometry::arrow({500, 600, 320, 470}, {610, 100, 100, 30});
    // Left and right are seen along the arrow's direction, so for one pointing down the left
    // stroke has the larger x: 660 + 6.5 against 660 - 6.5.
    EXPECT_NEAR(down.headLeft.x, 660 + 13 * std::sin(M_PI / 6), 1e-9);
    EXPECT_NEAR(down.headRight.x, 660 - 13 * std::sin(M_PI / 6), 1e-9);
    EXPECT_NEAR(down.headLeft.y, 130 + 13 * std::cos(M_PI / 6), 1e-9);
}

TEST(ShortcutSettingsCalloutGeometryTests, CalloutUsesTheScreenHoldingTheTargetAndFramesHaloAndCompanion) {
    const std::vector<Geometry::Screen> screens{{screen, visible}, {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}}};
    // Read from the bus (y down): a window on the second display, its target in it.
    const ShortcutSettingsAnchor anchor{
        {2000, 100, 600, 500}, {2100, 200, 100, 30}, ShortcutSettingsGuidance::Spotlight{}};
    // The flip uses 1080, the first screen's height, although the target is on the second screen,
    // which is 1024 high. Both screens share one coordinate space.
    const auto placed = Geometry::callout(anchor, screens, 1080, 320, 470);
    ASSERT_TRUE(placed);
    // Window (2000, 480, 600, 500) y up: the companion fits on its right on the second display.
    EXPECT_EQ(placed->companion, (ScreenRect{2618, 495, 320, 470}));
    // The target flips to y 1080 - 200 - 30 = 850, and the halo reaches 5 beyond it on each side.
    const ScreenRect halo{2095, 845, 110, 40};
    EXPECT_EQ(placed->overlay, placed->companion.united(halo).inflated(20));
    EXPECT_EQ(placed->haloInOverlay, halo.offset(-placed->overlay.x, -placed->overlay.y));
    EXPECT_EQ(placed->companionInOverlay, placed->companion.offset(-placed->overlay.x, -placed->overlay.y));

    // A target that lies on no screen gives no callout, and neither does an empty list of screens.
    const ShortcutSettingsAnchor offScreen{{0, 0, 10, 10}, {-500, -500, 10, 10}, ShortcutSettingsGuidance::Spotlight{}};
    EXPECT_FALSE(Geometry::callout(offScreen, screens, 1080, 320, 470));
    EXPECT_FALSE(Geometry::callout(anchor, {}, 1080, 320, 470));
}

} // namespace
} // namespace kestrovane
