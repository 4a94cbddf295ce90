/*
 * Checks when the anchor source gives out an anchor: a view must be set, still exist, report a
 * usable rectangle and lie on a screen. A view with a settable rectangle and two lambdas
 * describing one screen take the place of a real tray and display.
 */
#include "Platform/HUD/KestrovaneHUDAnchorSource.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

struct FixedAnchorView final : KestrovaneHUDAnchorView {
    explicit FixedAnchorView(QRect rect) : rect(rect) {}
    QRect geometry() const override { return rect; }
    QRect rect;
};

const KestrovaneHUDScreen screen{QRectF(0, 0, 1000, 800), QRectF(0, 30, 1000, 770)};

KestrovaneHUDScreens oneScreen() {
    // Points outside the frame find no screen: x = 900 lies within the 1000 wide frame, x = 5000
    // does not.
    return {[](QPointF point) -> std::optional<KestrovaneHUDScreen> {
                if (screen.frame.contains(point)) {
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

    auto onScreen = std::make_shared<FixedAnchorView>(QRect(900, 2, 24, 24));
    source.setAnchorView(onScreen);
    EXPECT_EQ(source.anchor(), (KestrovaneHUDAnchor{QRectF(900, 2, 24, 24), screen}));

    onScreen->rect = QRect(); // the tray does not say where the icon is
    EXPECT_EQ(source.anchor(), std::nullopt);
    onScreen->rect = QRect(5000, 2, 24, 24);
    EXPECT_EQ(source.anchor(), std::nullopt);

    // The source must not keep the view alive itself, or the anchor would outlast this reset.
    onScreen.reset(); // the tray icon went away
    EXPECT_EQ(source.anchor(), std::nullopt);
}

TEST(KestrovaneHUDAnchorSourceTests, ClearingKeepsANewerAnchor) {
    KestrovaneHUDAnchorSource source(oneScreen());
    auto first = std::make_shared<FixedAnchorView>(QRect(10, 2, 24, 24));
    auto second = std::make_shared<FixedAnchorView>(QRect(40, 2, 24, 24));
    source.setAnchorView(first);
    source.setAnchorView(second);
    // The source already points at the second view, so clearing the first must change nothing.
    source.clearAnchorView(first);
    ASSERT_TRUE(source.anchor());
    EXPECT_EQ(source.anchor()->itemFrame, QRectF(40, 2, 24, 24));
    source.clearAnchorView(second);
    EXPECT_EQ(source.anchor(), std::nullopt);
}
