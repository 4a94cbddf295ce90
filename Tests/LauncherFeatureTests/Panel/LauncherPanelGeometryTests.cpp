/*
 * Checks the arithmetic that places the launcher panel within a screen's visible frame, and the
 * text form of a rectangle with the parser that reads it back.
 */
#include "LauncherFeature/Panel/LauncherPanelGeometry.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(LauncherPanelGeometryTests, PlacesThePanelByTheVisibleFrame) {
    struct Case {
        ScreenRect visible;
        ScreenRect expected;
    };
    // The panel is centred, with a top gap of 14 percent of the visible height: y is 875 - 545 -
    // 122.5 = 207.5. On small screens it keeps 48 points of width and 32 of height free, but the
    // height stops at 0 and a 40-point width is used whole.
    const std::vector<Case> cases = {
        {{0, 0, 1440, 875}, {375, 207.5, 690, 545}},
        {{0, 0, 600, 500}, {24, 500 - 468 - 70, 552, 468}}, // top 70 points below the visible top
        {{0, 0, 800, 20}, {55, 20 - 0 - 2.8, 690, 0}},
        {{0, 0, 40, 300}, {0, 300 - 268 - 42, 40, 268}},
    };
    const LauncherPanelPlacementPolicy policy;
    for (const auto& item : cases) {
        const auto placed = policy.placedFrame(item.visible);
        EXPECT_DOUBLE_EQ(placed.x, item.expected.x);
        EXPECT_DOUBLE_EQ(placed.y, item.expected.y);
        EXPECT_DOUBLE_EQ(placed.width, item.expected.width);
        EXPECT_DOUBLE_EQ(placed.height, item.expected.height);
    }
}

TEST(LauncherPanelGeometryTests, RectangleStringsRoundTripAndRejectOtherText) {
    EXPECT_EQ(rectangleString({375, 207.5, 690, 545}), "{{375, 207.5}, {690, 545}}");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(parseRectangleString("{{375, 207.5}, {690, 545}}"), (ScreenRect{375, 207.5, 690, 545}));
    EXPECT_EQ(parseRectangleString(" {{-10,20},{690.5,545}} "), (ScreenRect{-10, 20, 690.5, 545}));
    for (const std::string_view bad : {"", "garbage", "{{1, 2}, {3}}", "{1, 2, 3, 4}", "{{1, 2}, {3, 4}}x"}) {
        EXPECT_EQ(parseRectangleString(bad), std::nullopt) << bad;
    }
}
