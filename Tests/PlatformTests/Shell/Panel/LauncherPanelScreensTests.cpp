/*
 * Checks the arithmetic behind placing a panel, on made-up screens and without opening a window.
 * Points have their origin at the bottom left with y growing upwards, while Qt's y grows
 * downwards, so the last test covers the flip between the two. The placement tests go from finding
 * a screen under a point, through the choice of a visible frame, to deciding whether a stored
 * frame can still be reached.
 */
#include "Platform/Shell/Panel/LauncherPanelCoordinates.hpp"
#include "Platform/Shell/Panel/LauncherPanelScreens.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// A 1920×1080 main screen with a 32-point top bar, and a 1280×1024 screen to its right.
const LauncherPanelScreen fullHDMainScreen{{0, 0, 1920, 1080}, {0, 0, 1920, 1048}, true};
const LauncherPanelScreen sxgaSideScreen{{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}, false};
const std::vector<LauncherPanelScreen> screens{fullHDMainScreen, sxgaSideScreen};

TEST(LauncherPanelPlacementTests, FindsTheScreenUnderThePointerByItsWholeFrame) {
    EXPECT_EQ(LauncherPanelPlacement::screenUnderPointer(screens, {100, 1070}), fullHDMainScreen); // in the top bar
    // x = 1920 is where the main screen ends and the side screen begins; the shared edge belongs
    // to the right one.
    EXPECT_EQ(LauncherPanelPlacement::screenUnderPointer(screens, {1920, 10}), sxgaSideScreen);
    // The side screen is only 1024 high, so y = 1050 lies above it.
    EXPECT_EQ(LauncherPanelPlacement::screenUnderPointer(screens, {2000, 1050}), std::nullopt);
}

TEST(LauncherPanelPlacementTests, PlacesOnThePointersScreenElseTheMainScreenElseTheFallback) {
    EXPECT_EQ(LauncherPanelPlacement::visibleFrameForPlacement(screens, {2500, 500}), sxgaSideScreen.visibleFrame);
    EXPECT_EQ(LauncherPanelPlacement::visibleFrameForPlacement(screens, {-50, -50}), fullHDMainScreen.visibleFrame);
    const ScreenRect fallback{0, 0, 1440, 900};
    EXPECT_EQ(LauncherPanelPlacement::visibleFrameForPlacement({sxgaSideScreen}, {-50, -50}),
              fallback); // no main screen
    EXPECT_EQ(LauncherPanelPlacement::visibleFrameForPlacement({}, {0, 0}), fallback);
}

TEST(LauncherPanelPlacementTests, FramesWithinEightyPointsOfAVisibleFrameCountAsOnScreen) {
    struct Case {
        ScreenRect frame;
        bool onScreen;
    };
    // Each edge moves out by 80 and the overlap must be more than a touch: -769 + 690 = -79
    // passes, -770 + 690 = -80 does not. Upwards the limit is 1048 + 80 = 1128, to the right 3200
    // + 80 = 3280. A frame without width never counts.
    const std::vector<Case> cases = {
        {{375, 207, 690, 545}, true},   {{-769, 100, 690, 545}, true}, // one point inside the margin
        {{-770, 100, 690, 545}, false},                                // touches the margin only
        {{100, 1127, 690, 545}, true},                                 // above the visible frame, within the margin
        {{100, 1128, 690, 545}, false}, {{3279, 100, 690, 545}, true}, {{375, 207, 0, 545}, false},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(LauncherPanelPlacement::isFrameOnScreen(item.frame, screens), item.onScreen)
            << item.frame.x << ", " << item.frame.y;
    }
    EXPECT_FALSE(LauncherPanelPlacement::isFrameOnScreen({0, 0, 690, 545}, {}));
}

TEST(LauncherPanelCoordinatesTests, ConvertsBetweenBottomLeftPointsAndQtCoordinates) {
    const QRectF main(0, 0, 1440, 900);
    const ScreenRect placed{375, 207.5, 690, 545};
    const QRectF qt = LauncherPanelCoordinates::toQt(placed, main);
    EXPECT_EQ(qt, QRectF(375, 900 - 207.5 - 545, 690, 545));
    EXPECT_EQ(LauncherPanelCoordinates::fromQt(qt, main), placed);

    // A main screen that is not at the desktop's origin.
    const QRectF shifted(1920, 100, 1440, 900);
    // The main screen's bottom edge is at Qt y = 100 + 900 = 1000, so y becomes 1000 - (100 + 545)
    // = 355 and x becomes 1920 - 1920 = 0.
    EXPECT_EQ(LauncherPanelCoordinates::fromQt(QRectF(1920, 100, 690, 545), shifted), (ScreenRect{0, 355, 690, 545}));
    EXPECT_EQ(LauncherPanelCoordinates::fromQt(QPointF(1930, 990), shifted), (ScreenPoint{10, 10}));
}

} // namespace
