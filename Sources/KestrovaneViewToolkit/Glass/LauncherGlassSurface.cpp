/*
 * Paints a glass surface's background and edges and adds one fixed shadow to the inherited one.
 * The setters signal and repaint through the base. The base's paint draws what shadows() returns
 * and then calls paintChrome, which lays down the flattened background, the rim and the border in
 * that order.
 */
#include "KestrovaneViewToolkit/Glass/LauncherGlassSurface.hpp"

#include "KestrovaneViewToolkit/Glass/GlassLayers.hpp"
#include "KestrovaneViewToolkit/Glass/GlassPainting.hpp"
#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"

#include <QPainter>

namespace kestrovane {

void LauncherGlassSurface::setScrimTopOpacity(qreal opacity) {
    if (scrimTopOpacity_ != opacity) {
        scrimTopOpacity_ = opacity;
        chromePropertyChanged();
    }
}

void LauncherGlassSurface::setScrimBottomOpacity(qreal opacity) {
    if (scrimBottomOpacity_ != opacity) {
        scrimBottomOpacity_ = opacity;
        chromePropertyChanged();
    }
}

void LauncherGlassSurface::setUsesSupportingBackground(bool uses) {
    if (usesSupportingBackground_ != uses) {
        usesSupportingBackground_ = uses;
        chromePropertyChanged();
    }
}

std::vector<GlassChromeItem::Shadow> LauncherGlassSurface::shadows() const {
    auto drawn = GlassChromeItem::shadows();
    // Last in the list, so it is painted over the caller's shadow. Unless its colour is
    // transparent it keeps the margin at 4 or more: a reach of ceil(1.2) + 1 = 3, and the offset
    // rounded up to 1.
    drawn.push_back({LauncherVisualTokens::glassContactShadow(), 0.8, 0.5});
    return drawn;
}

void LauncherGlassSurface::paintChrome(QPainter& painter, const QRectF& shape, qreal cornerRadius) {
    using namespace GlassPainting;
    const auto background = glassSurfaceBackground(usesSupportingBackground_, scrimTopOpacity_, scrimBottomOpacity_);
    fillShape(painter, shape, cornerRadius, verticalGradient(shape, flattened(background)));
    strokeShape(painter, shape, cornerRadius, 0.5, 1.0, verticalGradient(shape, glassRimGradient()));
    // The rim covers 0 to 1 from the edge, and this border lies over its outer 0.7.
    strokeInsideShape(painter, shape, cornerRadius, 0.7, LauncherVisualTokens::glassBorder());
}

} // namespace kestrovane
