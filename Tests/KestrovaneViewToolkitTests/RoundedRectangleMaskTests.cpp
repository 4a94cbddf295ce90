/*
 * Checks which points count as inside a rounded rectangle, first in the plain geometry function
 * and then through the `contains` of a real card item.
 */
#include "KestrovaneViewToolkit/Geometry/RoundedRectangleMask.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "ToolkitTestSupport.hpp"

#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

TEST(RoundedRectangleMaskTests, PointsOutsideTheRoundedCornersAreOutside) {
    struct Case {
        const char* name;
        QPointF point;
        bool inside;
    };
    // A 320 × 54 card with corners of 14.
    const std::vector<Case> cases = {
        {"top-left corner tip", {1, 1}, false},
        {"just inside the top-left arc", {5, 5}, true},
        {"on the top edge past the corner", {14, 0}, true},
        {"bottom-right corner tip", {319.5, 53.5}, false},
        {"just inside the bottom-right arc", {315, 49}, true},
        {"centre", {160, 27}, true},
        {"left of the card", {-1, 27}, false},
        {"below the card", {160, 55}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundedRectangleContains(320, 54, 14, c.point), c.inside) << c.name;
    }
    // The radius of 14 is cut to 5, half of the height of 10. The point is then about 6.4 from the
    // arc's centre at (5, 5), so it is outside.
    EXPECT_FALSE(roundedRectangleContains(20, 10, 14, {0.5, 0.5})) << "radius held to half the shorter side";
    EXPECT_TRUE(roundedRectangleContains(20, 10, 14, {10, 0.2}));
}

TEST(RoundedRectangleMaskTests, TheCompactCardIgnoresPointsBeyondItsCorners) {
    [[maybe_unused]] auto* application = kestrovane::test::qtGuiTestApplication();
    QQmlEngine engine;
    ToolkitTestSupport::prepareEngine(engine);
    const auto created =
        ToolkitTestSupport::create(engine, "CompactResultCard { width: 320; showsActionChip: true; value: \"4\" }");
    auto* card = qobject_cast<QQuickItem*>(created.get());
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->contains({1, 1}));
    // The height is read from the card because the snippet sets only its width.
    EXPECT_FALSE(card->contains({card->width() - 1, card->height() - 1}));
    EXPECT_TRUE(card->contains({160, card->height() / 2}));
    EXPECT_TRUE(card->contains({160, card->height() - 1})) << "the chip below the card counts";
}
