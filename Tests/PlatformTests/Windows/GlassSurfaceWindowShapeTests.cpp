#include "Platform/Windows/GlassSurfaceWindowShape.hpp"

#include "KestrovaneViewToolkit/Glass/LauncherGlassSurface.hpp"
#include "Support/Qt/QtGuiTest.hpp"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace kestrovane;
using kestrovane::test::QtGuiTest;

namespace {

class GlassSurfaceWindowShapeTests : public QtGuiTest {
protected:
    // A glass surface whose shape (without its shadow room) is `shape` in `parent`.
    static LauncherGlassSurface& glass(QQuickItem& parent, const QRectF& shape, qreal cornerRadius) {
        auto* item = new LauncherGlassSurface(&parent);
        item->setCornerRadius(cornerRadius);
        const qreal margin = item->chromeMargin();
        item->setPosition(shape.topLeft() - QPointF(margin, margin));
        item->setSize(shape.size() + QSizeF(2 * margin, 2 * margin));
        return *item;
    }

    QQuickItem root;
};

TEST_F(GlassSurfaceWindowShapeTests, AWindowWithoutGlassIsLeftWhole) {
    new QQuickItem(&root);
    EXPECT_EQ(GlassSurfaceRegion().measure(root, 1), std::nullopt);
}

TEST_F(GlassSurfaceWindowShapeTests, CoversTheVisibleGlassWithItsRoundedCornersAndNothingElse) {
    glass(root, {84, 28, 522, 100}, 24);
    auto& hidden = glass(root, {84, 200, 522, 100}, 24);
    hidden.setVisible(false);
    auto* fadedOut = new QQuickItem(&root);
    fadedOut->setOpacity(0);
    glass(*fadedOut, {84, 400, 522, 100}, 24);
    QQuickItem elsewhere; // another window's items
    glass(elsewhere, {84, 600, 522, 100}, 24);

    const auto region = GlassSurfaceRegion().measure(root, 1);
    ASSERT_TRUE(region);
    const struct {
        QPoint point;
        bool covered;
    } cases[] = {
        {{345, 78}, true},   // the middle of the surface
        {{90, 78}, true},    // its left edge, between the corners
        {{85, 29}, false},   // inside its bounds but outside the rounded corner
        {{40, 78}, false},   // the clear margin beside it
        {{345, 250}, false}, // the hidden surface
        {{345, 450}, false}, // the faded-out one
        {{345, 650}, false}, // the one outside the root
    };
    for (const auto& c : cases) {
        EXPECT_EQ(region->contains(c.point), c.covered) << c.point.x() << "," << c.point.y();
    }
}

TEST_F(GlassSurfaceWindowShapeTests, FollowsTheItemsTransformsAndTheDevicePixelRatio) {
    auto* scaled = new QQuickItem(&root);
    scaled->setSize({200, 100});
    scaled->setTransformOrigin(QQuickItem::TopLeft);
    scaled->setScale(2);
    glass(*scaled, {0, 0, 100, 50}, 0);

    const auto region = GlassSurfaceRegion().measure(root, 1.5);
    ASSERT_TRUE(region);
    // 100 × 50 points, doubled by the scale, at 1.5 device pixels a point.
    EXPECT_EQ(region->boundingRect(), QRect(0, 0, 300, 150));
}

TEST_F(GlassSurfaceWindowShapeTests, AKeptOutlineFollowsItsSurfaceWhenItMovesOrChangesShape) {
    auto& surface = glass(root, {0, 0, 100, 50}, 0);
    GlassSurfaceRegion region;
    ASSERT_EQ(region.measure(root, 1)->boundingRect(), QRect(0, 0, 100, 50));
    EXPECT_EQ(region.measure(root, 1)->boundingRect(), QRect(0, 0, 100, 50)); // unchanged: the kept outline

    surface.setX(surface.x() + 30);
    EXPECT_EQ(region.measure(root, 1)->boundingRect(), QRect(30, 0, 100, 50));
    surface.setWidth(surface.width() + 20);
    EXPECT_EQ(region.measure(root, 1)->boundingRect(), QRect(30, 0, 120, 50));
    surface.setCornerRadius(20);
    EXPECT_FALSE(region.measure(root, 1)->contains(QPoint(31, 1))); // now outside the rounded corner
    EXPECT_EQ(region.measure(root, 2)->boundingRect(), QRect(60, 0, 240, 100));
}

} // namespace
