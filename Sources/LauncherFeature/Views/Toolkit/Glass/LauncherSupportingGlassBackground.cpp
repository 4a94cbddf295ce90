/*
 * Paints the supporting glass chrome as a single fill: a vertical gradient made for the shape's
 * own rectangle and laid inside its rounded corners.
 */
#include "LauncherFeature/Views/Toolkit/Glass/LauncherSupportingGlassBackground.hpp"

#include "LauncherFeature/Views/Toolkit/Glass/GlassLayers.hpp"
#include "LauncherFeature/Views/Toolkit/Glass/GlassPainting.hpp"

namespace kestrovane {

void LauncherSupportingGlassBackground::paintChrome(QPainter& painter, const QRectF& shape, qreal cornerRadius) {
    GlassPainting::fillShape(painter, shape, cornerRadius,
                             GlassPainting::verticalGradient(shape, supportingGlassGradient()));
}

} // namespace kestrovane
