/*
 * Checks the HUD's size and position arithmetic. The capsule's width follows its text within
 * limits set by the screen, and the panel around it is larger by 8 points on each side, so the
 * tests add or subtract 8 to get from one to the other.
 */
#include "LauncherFeature/HUD/KestrovaneHUDGeometry.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(KestrovaneHUDGeometryTests, WidthIsClampedBetweenTheBoundsTheVisibleFrameAllows) {
    struct Case {
        const char* name;
        double titleWidth;
        double subtitleWidth;
        bool hasIcon;
        bool hasAccessory;
        double visibleWidth;
        double expected;
    };
    // The available width is the visible width less 12, 6 for each side: 248 gives 236 and 200
    // gives 188, below the usual minimum. At 4 this would be -8, so it stops at 0. The wider line,
    // 150.4, is rounded up to 151 before the parts are added, giving 261.
    const Case cases[] = {
        {"empty text is raised to the minimum", 0, 0, false, false, 248, 236},
        {"a very long title stops at the maximum", 9000, 10, true, true, 417, 405},
        {"a narrow screen gives exactly the available width", 0, 0, false, false, 200, 188},
        {"parts and the wider line rounded up", 100.2, 150.4, true, true, 1440, 68 + 151 + 42},
        {"no screen width at all", 50, 50, false, false, 4, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(KestrovaneHUDGeometry::width(c.titleWidth, c.subtitleWidth, c.hasIcon, c.hasAccessory,
                                                      ScreenRect{0, 25, c.visibleWidth, 800}),
                         c.expected)
            << c.name;
    }
}

TEST(KestrovaneHUDGeometryTests, PanelIsCentredUnderTheAnchorAndKeptInsideTheMargins) {
    const ScreenRect visible{100, 30, 1000, 700};
    const double top = KestrovaneHUDGeometry::top(ScreenRect{100, 0, 1000, 730});
    EXPECT_DOUBLE_EQ(top, 40);

    // A capsule of 300 centred on 600 starts at 450, so the panel starts at 442 and is 316 wide.
    EXPECT_EQ(KestrovaneHUDGeometry::panelFrame(300, 600, top, visible), (ScreenRect{450 - 8, 32, 316, 68}));
    // Near the right end the capsule's right edge stops 6 points inside.
    const auto right = KestrovaneHUDGeometry::panelFrame(300, 1090, top, visible);
    EXPECT_DOUBLE_EQ(right.maxX() - 8, 1100 - 6);
    // Near the left end it starts 6 points inside.
    EXPECT_DOUBLE_EQ(KestrovaneHUDGeometry::panelFrame(300, 0, top, visible).minX() + 8, 106);
    // Wider than the bounds: the left bound wins.
    EXPECT_DOUBLE_EQ(KestrovaneHUDGeometry::panelFrame(188, 500, top, ScreenRect{0, 0, 150, 600}).minX() + 8, 6);

    EXPECT_EQ(KestrovaneHUDGeometry::panelContentSize(236), (ScreenSize{252, 68}));
}
