/*
 * Converts between the two systems by measuring x from the main screen's left edge and flipping y
 * about its bottom edge.
 */
#include "Platform/Shell/Panel/LauncherPanelCoordinates.hpp"

namespace kestrovane::LauncherPanelCoordinates {

ScreenRect fromQt(const QRectF& rect, const QRectF& mainScreen) {
    // The lower edge becomes the origin: on a 1080-high main screen at (0, 0), y 100 with height
    // 200 gives 1080 - 300 = 780.
    return {rect.x() - mainScreen.x(), mainScreen.bottom() - rect.bottom(), rect.width(), rect.height()};
}

QRectF toQt(const ScreenRect& rect, const QRectF& mainScreen) {
    return {mainScreen.x() + rect.x, mainScreen.bottom() - rect.maxY(), rect.width, rect.height};
}

ScreenPoint fromQt(const QPointF& point, const QRectF& mainScreen) {
    return {point.x() - mainScreen.x(), mainScreen.bottom() - point.y()};
}

} // namespace kestrovane::LauncherPanelCoordinates
