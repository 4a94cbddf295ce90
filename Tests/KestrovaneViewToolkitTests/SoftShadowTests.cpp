#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// A 16-pixel ink: a filled square, or a bar along its top.
QImage ink(bool isSquare) {
    QImage made(16, 16, QImage::Format_ARGB32_Premultiplied);
    made.fill(Qt::transparent);
    QPainter painter(&made);
    painter.fillRect(isSquare ? QRect(4, 4, 8, 8) : QRect(0, 0, 16, 3), Qt::white);
    return made;
}

QImage shadowOf(const QImage& drawn, const QColor& color) {
    QImage canvas(48, 48, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    paintSoftShadow(painter, drawn, QRectF(16, 16, 16, 16), {color, 4, 0, 2});
    return canvas;
}

} // namespace

// Shadows of the same ink and colour are blurred once and drawn alike; a shadow of another
// colour or ink is its own.
TEST(SoftShadowTests, AnInkShadowIsTheSameEachTimeAndFollowsItsInkAndColour) {
    [[maybe_unused]] auto* application = kestrovane::test::qtGuiTestApplication();
    const auto red = shadowOf(ink(true), QColor(255, 0, 0, 128));
    EXPECT_EQ(shadowOf(ink(true), QColor(255, 0, 0, 128)), red);
    EXPECT_GT(qAlpha(red.pixel(24, 26)), 0) << "under the ink, moved down";
    EXPECT_EQ(qAlpha(red.pixel(1, 1)), 0) << "far from it";

    const auto blue = shadowOf(ink(true), QColor(0, 0, 255, 128));
    EXPECT_EQ(qRed(blue.pixel(24, 26)), 0);
    EXPECT_GT(qBlue(blue.pixel(24, 26)), 0);

    const auto bar = shadowOf(ink(false), QColor(255, 0, 0, 128));
    EXPECT_NE(bar, red);
    EXPECT_EQ(qAlpha(bar.pixel(24, 30)), 0) << "the bar's shadow stays near the top";
}
