/*
 * Checks how glass chrome is coloured, shadowed and put on screen. The first three tests call free
 * functions on plain values, while the rest use a fixture that obtains a GUI application before
 * painting. Painted results are judged by reading pixels back, either against fixed bounds or
 * against a second image made another way. The last test compares a grabbed window with a direct
 * call to paint, so it also covers the path through the scene graph.
 */
#include "KestrovaneViewToolkit/Glass/GlassLayers.hpp"
#include "KestrovaneViewToolkit/Glass/GlassShadowCache.hpp"
#include "KestrovaneViewToolkit/Glass/LauncherGlassSurface.hpp"
#include "KestrovaneViewToolkit/Glass/LauncherGlassSurfaceID.hpp"
#include "KestrovaneViewToolkit/Glass/LauncherMenuGlassChrome.hpp"
#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "ToolkitTestSupport.hpp"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// Worked for the first case: 0.98 - 0.32 * (0.98 - 0.36) = 0.7816, so the fraction is 0.32 rather
// than an exact third. The bottom stop keeps the opacity the caller gave.
TEST(GlassSurfaceTests, ScrimStartsAThirdOfTheWayFromItsTopToItsBottomOpacity) {
    struct Case {
        double top;
        double bottom;
        double expectedTop;
    };
    const Case cases[] = {
        {0.98, 0.36, 0.7816}, // the search surface
        {0.5, 0.5, 0.5},      // equal opacities give a uniform scrim
        {0.0, 1.0, 0.32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        EXPECT_NEAR(glassScrimTopOpacity(c.top, c.bottom), c.expectedTop, 1e-12);
        const auto background = glassSurfaceBackground(false, c.top, c.bottom);
        ASSERT_EQ(background.scrim.size(), 2U);
        EXPECT_NEAR(background.scrim.front().second.alphaF(), c.expectedTop, 1e-4);
        EXPECT_NEAR(background.scrim.back().second.alphaF(), c.bottom, 1e-4);
        EXPECT_EQ(background.fill, LauncherVisualTokens::glassFill());
    }
}

// The opacities passed here would otherwise give a two-stop scrim starting at 0.7816. The first of
// three stops must be 0.44 instead, which shows that the caller's values have no effect.
TEST(GlassSurfaceTests, SupportingBackgroundReplacesTheFillAndTheCallersScrim) {
    const auto background = glassSurfaceBackground(true, 0.98, 0.36);
    EXPECT_FALSE(background.fill.has_value());
    ASSERT_EQ(background.scrim.size(), 3U);
    const std::pair<double, double> expected[] = {{0.0, 0.44}, {0.56, 0.32}, {1.0, 0.18}};
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_DOUBLE_EQ(background.scrim[index].first, expected[index].first);
        EXPECT_NEAR(background.scrim[index].second.alphaF(), expected[index].second, 1e-4);
        EXPECT_EQ(background.scrim[index].second.rgb(), qRgb(0, 0, 0));
    }
}

TEST(GlassSurfaceTests, FlattenedBackgroundIsTheScrimOverTheFill) {
    const GlassSurfaceBackground background{QColor::fromRgbF(1, 1, 1, 0.5f),
                                            {{0.0, QColor::fromRgbF(0, 0, 0, 0.5f)}, {1.0, QColor(0, 0, 0, 0)}}};
    const auto stops = flattened(background);
    ASSERT_EQ(stops.size(), 2);
    // Half black over half white: three quarters opaque, a third of the way to white.
    EXPECT_NEAR(stops[0].second.alphaF(), 0.75, 1e-4);
    // White contributes 0.5 * 0.5 = 0.25 of premultiplied light, and dividing by the opacity of
    // 0.75 gives 1/3: the stops hold unpremultiplied colours.
    EXPECT_NEAR(stops[0].second.redF(), 1.0 / 3, 1e-3);
    EXPECT_NEAR(stops[1].second.alphaF(), 0.5, 1e-4);
    EXPECT_NEAR(stops[1].second.redF(), 1.0, 1e-4);
    // With no fill there is nothing to blend, so flattening must hand back the supporting stops.
    // The zero opacities passed here are ignored.
    EXPECT_EQ(flattened(glassSurfaceBackground(true, 0, 0)), supportingGlassGradient());
}

class GlassShadowTests : public ::testing::Test {
protected:
    QApplication* application = kestrovane::test::qtGuiTestApplication();
};

// The loop makes 21 draws, with widths from 120 to 522 and radii from 24 to 24.4. One
// rasterisation for all of them means that neither a new size nor a fraction of a pixel in the
// radius may start another blur.
TEST_F(GlassShadowTests, ResizingAndMorphingRadiiReuseTheBlurredShadow) {
    GlassShadowCache cache;
    QImage canvas(700, 500, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    for (int step = 0; step <= 20; ++step) {
        const double width = 120 + step * 20.1;
        const double radius = 24 + step * 0.02; // a morph's radius moves by fractions
        cache.draw(painter, QRectF(50, 40, width, width * 0.7), radius, QColor(0, 0, 0, 56), 24, QPointF(0, 12));
    }
    EXPECT_EQ(cache.rasterisationCount(), 1U);
    cache.draw(painter, QRectF(50, 40, 200, 100), 18, QColor(0, 0, 0, 56), 24, QPointF(0, 12));
    EXPECT_EQ(cache.rasterisationCount(), 2U);
}

TEST_F(GlassShadowTests, ABlackShadowPaintsAsAnyOtherColourDoes) {
    const auto painted = [](const QColor& colour) {
        GlassShadowCache cache;
        QImage canvas(320, 240, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        cache.draw(painter, QRectF(60, 50, 200, 120), 20, colour, 24, QPointF(0, 12));
        return canvas;
    };
    // Black keeps only its alpha; the barely red one is tinted.
    const QImage black = painted(QColor(0, 0, 0, 90));
    const QImage nearlyBlack = painted(QColor(1, 0, 0, 90));
    int largestDifference = 0;
    for (int y = 0; y < black.height(); ++y) {
        for (int x = 0; x < black.width(); ++x) {
            // Only green is compared. Both colours have zero green, so they should darken the
            // white canvas equally in that channel, while red differs by design. One level is
            // allowed for rounding.
            largestDifference =
                std::max(largestDifference, std::abs(qGreen(black.pixel(x, y)) - qGreen(nearlyBlack.pixel(x, y))));
        }
    }
    EXPECT_LE(largestDifference, 1);
    // This is the centre of the rectangle. At full strength, alpha 90 takes white down to 255 * (1
    // - 90/255) = 165, well under the limit.
    EXPECT_LT(qGreen(black.pixel(160, 110)), 200); // the shadow is there
    EXPECT_EQ(qGreen(black.pixel(2, 2)), 255);
}

TEST_F(GlassShadowTests, SurfacePaintsItsScrimInsideAndItsShadowBelowTheShape) {
    LauncherGlassSurface surface;
    surface.setCornerRadius(24);
    surface.setShadowColor(LauncherVisualTokens::surfaceShadow());
    surface.setShadowRadius(24);
    surface.setShadowY(12);
    surface.setScrimTopOpacity(0.98);
    surface.setScrimBottomOpacity(0.36);
    // The item is larger than its glass by this margin on each side, which leaves room for the
    // shadow. It has to exceed the 12 pixels by which the shadow is moved down.
    const int margin = surface.chromeMargin();
    ASSERT_GT(margin, 12);
    surface.setSize(QSizeF(300 + 2 * margin, 200 + 2 * margin));
    QImage image(surface.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    surface.paint(&painter, surface.size());
    painter.end();

    const int centreX = image.width() / 2;
    // The glass is 200 high and starts at the margin, so the two samples lie 20 pixels inside its
    // top and bottom edges.
    const int top = qAlpha(image.pixel(centreX, margin + 20));
    const int bottom = qAlpha(image.pixel(centreX, margin + 180));
    EXPECT_GT(top, bottom); // the scrim fades towards the bottom
    EXPECT_GT(bottom, 80);
    EXPECT_GT(qAlpha(image.pixel(centreX, margin + 200 + 10)), 0); // the drop shadow falls below
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

// A wide chrome is shown from a narrow image whose middle column is stretched; on
// screen it must match the chrome painted over its whole width, also after it was
// painted whole.
TEST_F(GlassShadowTests, WideChromeOnScreenMatchesItsWholePainting) {
    struct Case {
        const char* name;
        GlassChromeItem::Shape shape;
        QSizeF glass;
        // A factory, because items cannot be copied out of a table and each case needs a fresh one
        // of its own type.
        std::function<std::unique_ptr<GlassChromeItem>()> make;
    };
    const auto surface = [] {
        auto item = std::make_unique<LauncherGlassSurface>();
        item->setScrimTopOpacity(0.98);
        item->setScrimBottomOpacity(0.36);
        return std::unique_ptr<GlassChromeItem>(std::move(item));
    };
    const Case cases[] = {
        {"rounded surface", GlassChromeItem::Shape::RoundedRectangle, {420, 260}, surface},
        {"capsule surface", GlassChromeItem::Shape::Capsule, {460, 56}, surface},
        {"menu capsule",
         GlassChromeItem::Shape::Capsule,
         {240, 30},
         [] { return std::unique_ptr<GlassChromeItem>(std::make_unique<LauncherMenuGlassChrome>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chrome = c.make();
        chrome->setShape(c.shape);
        chrome->setCornerRadius(22);
        chrome->setShadowColor(LauncherVisualTokens::surfaceShadow());
        chrome->setShadowRadius(24);
        chrome->setShadowY(12);
        const int margin = chrome->chromeMargin();
        // Shown first a fraction of a pixel wider, which paints it whole, then stretched.
        chrome->setSize(c.glass + QSizeF(2 * margin + 0.5, 2 * margin));
        const auto window = ToolkitTestSupport::showInWindow(*chrome);
        // The chrome is translucent, so the window needs the same black behind it as the directly
        // painted image below.
        window->setColor(Qt::black);
        // Grabbing forces a frame at the wider size. Without it the item could go straight to its
        // final size, and the change from whole to stretched would go untested. The grabbed image
        // itself is not needed.
        window->grabWindow();
        chrome->setSize(c.glass + QSizeF(2 * margin, 2 * margin));
        window->resize(chrome->size().toSize());
        const QImage shown = window->grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);

        QImage whole(chrome->size().toSize(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::black);
        QPainter painter(&whole);
        chrome->paint(&painter, chrome->size());
        painter.end();

        ASSERT_EQ(shown.size(), whole.size());
        int largestDifference = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = whole.pixel(x, y);
                largestDifference = std::max({largestDifference, std::abs(qRed(a) - qRed(b)),
                                              std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        }
        // No tolerance is given: a seam or a shift of a single level at the stretched column fails
        // the test.
        EXPECT_EQ(largestDifference, 0);
        // The window is declared after the item and so is destroyed first. The item leaves it
        // beforehand, because its owner is the local pointer and not the window.
        chrome->setParentItem(nullptr);
    }
}

} // namespace
