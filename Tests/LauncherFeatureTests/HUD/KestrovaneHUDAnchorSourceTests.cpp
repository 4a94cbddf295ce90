#include "LauncherFeature/HUD/KestrovaneHUDAnchorSource.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

struct FixedAnchorView final : KestrovaneHUDAnchorView {
    explicit FixedAnchorView(KestrovaneHUDRect rect) : rect(rect) {}
    KestrovaneHUDRect geometry() const override { return rect; }
    KestrovaneHUDRect rect;
};

const KestrovaneHUDScreen screen{KestrovaneHUDRect{0, 0, 1000, 800}, KestrovaneHUDRect{0, 30, 1000, 770}};

KestrovaneHUDScreens oneScreen() {
    return {[](KestrovaneHUDPoint point) -> std::optional<KestrovaneHUDScreen> {
                const auto& frame = screen.frame;
                if (point.x >= frame.left() && point.x <= frame.right() && point.y >= frame.top() &&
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

    auto onScreen = std::make_shared<FixedAnchorView>(KestrovaneHUDRect{900, 2, 24, 24});
    source.setAnchorView(onScreen);
    EXPECT_EQ(source.anchor(), (KestrovaneHUDAnchor{KestrovaneHUDRect{900, 2, 24, 24}, screen}));

    onScreen->rect = KestrovaneHUDRect{}; // the tray does not say where the icon is
    EXPECT_EQ(source.anchor(), std::nullopt);
    onScreen->rect = KestrovaneHUDRect{5000, 2, 24, 24};
    EXPECT_EQ(source.anchor(), std::nullopt);

    onScreen.reset(); // the tray icon went away
    EXPECT_EQ(source.anchor(), std::nullopt);
}

TEST(KestrovaneHUDAnchorSourceTests, ClearingKeepsANewerAnchor) {
    KestrovaneHUDAnchorSource source(oneScreen());
    auto first = std::make_shared<FixedAnchorView>(KestrovaneHUDRect{10, 2, 24, 24});
    auto second = std::make_shared<FixedAnchorView>(KestrovaneHUDRect{40, 2, 24, 24});
    source.setAnchorView(first);
    source.setAnchorView(second);
    source.clearAnchorView(first);
    ASSERT_TRUE(source.anchor());
    EXPECT_EQ(source.anchor()->itemFrame, (KestrovaneHUDRect{40, 2, 24, 24}));
    source.clearAnchorView(second);
    EXPECT_EQ(source.anchor(), std::nullopt);
}
