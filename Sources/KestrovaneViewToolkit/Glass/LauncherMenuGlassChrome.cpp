/*
 * Paints a menu's fill and then two borders inside its edge, over the shadow that the base has
 * already drawn.
 */
#include "KestrovaneViewToolkit/Glass/LauncherMenuGlassChrome.hpp"

#include "KestrovaneViewToolkit/Glass/GlassLayers.hpp"
#include "KestrovaneViewToolkit/Glass/GlassPainting.hpp"
#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"

namespace kestrovane {

void LauncherMenuGlassChrome::paintChrome(QPainter& painter, const QRectF& shape, qreal cornerRadius) {
    using namespace GlassPainting;
    fillShape(painter, shape, cornerRadius, LauncherVisualTokens::menuFill());
    strokeInsideShape(painter, shape, cornerRadius, 0.9, verticalGradient(shape, menuHairlineGradient()));
    // Covers the outer 0.6 of the hairline, whose inner 0.3 stays as drawn.
    strokeInsideShape(painter, shape, cornerRadius, 0.6, LauncherVisualTokens::menuInnerBorder());
}

} // namespace kestrovane
