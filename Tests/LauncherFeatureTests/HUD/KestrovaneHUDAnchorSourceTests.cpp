/*
 * Checks when the tray icon can serve as the place the HUD hangs from. The source asks the
 * registered view for its frame each time and then looks up the screen it lies on. It does not
 * keep the view alive, so a view that is gone gives no anchor.
 */
#include "LauncherFeature/HUD/KestrovaneHUDAnchorSource.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// The frame can be changed from outside, which lets a test move the icon after registering it.
struct FixedAnchorView final : KestrovaneHUDAnchorView {
    explicit FixedAnchorView(ScreenRect rect) : rect(rect) {}
    ScreenRect geometry() const override { return rect; }
    ScreenRect rect;
};

// The visible frame starts at y 30, so an icon at y 2 lies outside it; oneScreen therefore tests
// points against the full frame.
const KestrovaneHUDScreen screen{ScreenRect{0, 0, 1000, 800}, ScreenRect{0, 30, 1000, 770}};

KestrovaneHUDScreens oneScreen() {
    return {[](ScreenPoint point) -> std::optional<KestrovaneHUDScreen> {
                const auto& frame = screen.frame;
                if (point.x >= frame.minX() && point.x <= frame.maxX() && point.y >= frame.minY() &&
                    point.y <= frame.y + frame.height) {
                    return screen;
                }
                return std::nullopt;
            },
            [] { return std::optional(screen); }};
}

} // namespace

TEST(KestrovaneHUDAnchorSourceTests, AnchorsOnlyOnAVisibleItemOnAScreen) {
    KestrovaneHUDAnchorSource source(oneScreen());
    EXPECT_EQ(source.anchor(), std::nullopt);

    auto onScreen = std::make_shared<FixedAnchorView>(ScreenRect{900, 2, 24, 24});
    source.setAnchorView(onScreen);
    EXPECT_EQ(source.anchor(), (KestrovaneHUDAnchor{ScreenRect{900, 2, 24, 24}, screen}));

    onScreen->rect = ScreenRect{}; // the tray does not say where the icon is
    EXPECT_EQ(source.anchor(), std::nullopt);
    onScreen->rect = ScreenRect{5000, 2, 24, 24};
    EXPECT_EQ(source.anchor(), std::nullopt);
    // A frame at exactly (0, 0) counts as not placed yet, while y 2 in the next step is enough to
    // be accepted at the same x.
    onScreen->rect = ScreenRect{0, 0, 22, 22}; // the icon's own window before the tray docks it
    EXPECT_EQ(source.anchor(), std::nullopt);
    onScreen->rect = ScreenRect{0, 2, 24, 24}; // docked at the tray's left end
    EXPECT_EQ(source.anchor(), (KestrovaneHUDAnchor{ScreenRect{0, 2, 24, 24}, screen}));

    onScreen.reset(); // the tray icon went away
    EXPECT_EQ(source.anchor(), std::nullopt);
}

TEST(KestrovaneHUDAnchorSourceTests, ClearingKeepsANewerAnchor) {
    KestrovaneHUDAnchorSource source(oneScreen());
    auto first = std::make_shared<FixedAnchorView>(ScreenRect{10, 2, 24, 24});
    auto second = std::make_shared<FixedAnchorView>(ScreenRect{40, 2, 24, 24});
    source.setAnchorView(first);
    source.setAnchorView(second);
    // Clearing names the view to remove, so a late clear from the replaced view must leave the
    // current one registered.
    source.clearAnchorView(first);
    ASSERT_TRUE(source.anchor());
    EXPECT_EQ(source.anchor()->itemFrame, (ScreenRect{40, 2, 24, 24}));
    source.clearAnchorView(second);
    EXPECT_EQ(source.anchor(), std::nullopt);
}
