#pragma once

#include "LauncherFeature/Panel/LauncherPanelGeometry.hpp"

#include <QPointF>
#include <QRectF>

namespace kestrovane {

// The one place where the panel's bottom-left coordinates meet Qt's: Qt measures
// from the top left of the desktop with y downwards; the panel's frames from the
// bottom left of the main screen with y upwards. `mainScreen` is the primary
// screen's geometry in Qt coordinates.
namespace LauncherPanelCoordinates {

[[nodiscard]] ScreenRect fromQt(const QRectF& rect, const QRectF& mainScreen);
[[nodiscard]] QRectF toQt(const ScreenRect& rect, const QRectF& mainScreen);
[[nodiscard]] ScreenPoint fromQt(const QPointF& point, const QRectF& mainScreen);

} // namespace LauncherPanelCoordinates
} // namespace kestrovane
