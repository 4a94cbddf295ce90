/*
 * Paints the chrome as one vertical gradient clipped to the rounded shape; the class hands back an
 * empty shadow list, so none is supplied.
 */
#include "KestrovaneViewToolkit/Glass/LauncherSupportingGlassBackground.hpp"

#include "KestrovaneViewToolkit/Glass/GlassLayers.hpp"
#include "KestrovaneViewToolkit/Glass/GlassPainting.hpp"

namespace kestrovane {

void LauncherSupportingGlassBackground::paintChrome(QPainter& painter, const QRectF& shape, qreal cornerRadius) {
    GlassPainting::fillShape(painter, shape, cornerRadius,
                             GlassPainting::verticalGradient(shape, supportingGlassGradient()));
}

} // namespace kestrovane
