/*
 * Paints a colour swatch into an image and checks its shape and shading by single pixels, then
 * checks the size it reports to a QML layout. The painting tests share a helper that calls paint
 * directly, without a window.
 */
#include "KestrovaneViewToolkit/Cards/LiquidColorSwatchItem.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "ToolkitTestSupport.hpp"

#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;

namespace {

constexpr int swatchSize = 28;

QImage painted(bool isCircle, qreal cornerRadius, QColor colour = QColor(255, 99, 71)) {
    LiquidColorSwatchItem swatch;
    // The item's bounds include the shadow margin on each side, so the swatch itself starts at the
    // margin and is 28 pixels wide.
    const int side = swatchSize + 2 * static_cast<int>(LiquidColorSwatchItem::shadowMargin());
    swatch.setSize(QSizeF(side, side));
    swatch.setColor(colour);
    swatch.setIsCircle(isCircle);
    swatch.setCornerRadius(cornerRadius);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    swatch.paint(&painter);
    return image;
}

} // namespace

TEST(LiquidColorSwatchTests, TheCircleIgnoresTheCornerRadiusAndTheRoundedFormFollowsIt) {
    kestrovane::test::qtGuiTestApplication();
    EXPECT_EQ(painted(true, 0), painted(true, 10));
    EXPECT_NE(painted(false, 0), painted(false, 10));
    // Just inside the swatch's corner: covered by a square, outside a circle.
    const int corner = static_cast<int>(LiquidColorSwatchItem::shadowMargin()) + 1;
    EXPECT_GT(qAlpha(painted(false, 0).pixel(corner, corner)), 240);
    // The pixel's centre is 12.5 from the swatch's centre on both axes, about 17.7 away, and the
    // circle's radius is 14. The limit leaves room for some shadow there.
    EXPECT_LT(qAlpha(painted(true, 0).pixel(corner, corner)), 128);
}

TEST(LiquidColorSwatchTests, TheSwatchShowsItsColourLightenedByItsHighlight) {
    kestrovane::test::qtGuiTestApplication();
    const auto image = painted(false, 7, QColor(0, 0, 255));
    const int centre = image.width() / 2;
    const QColor middle = image.pixelColor(centre, centre);
    EXPECT_GT(middle.blue(), 200);
    // Pure blue has no red, so red measures how much the highlight has lightened a pixel.
    EXPECT_LT(middle.red(), 80);
    // The screen-blended highlight lightens the top-leading side, never darkens it.
    const int nearCorner = static_cast<int>(LiquidColorSwatchItem::shadowMargin()) + 6;
    EXPECT_GT(image.pixelColor(nearCorner, nearCorner).red(), middle.red());
}

TEST(LiquidColorSwatchTests, TheSwatchTakesExactlyItsSizeInLayout) {
    kestrovane::test::qtGuiTestApplication();
    QQmlEngine engine;
    ToolkitTestSupport::prepareEngine(engine);
    QQmlComponent component(&engine);
    component.setData("import Kestrovane.Toolkit\nLiquidColorSwatch { size: 20; isCircle: true; color: \"red\" }",
                      QUrl(QStringLiteral("qrc:/swatch.qml")));
    const std::unique_ptr<QQuickItem> swatch(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(swatch, nullptr) << component.errorString().toStdString();
    // The shadow margin must not count here, or neighbours in a layout would be pushed apart by
    // it.
    EXPECT_EQ(swatch->implicitWidth(), 20);
    EXPECT_EQ(swatch->implicitHeight(), 20);
}
