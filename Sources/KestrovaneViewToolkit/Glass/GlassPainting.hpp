#pragma once

#include <QColor>
#include <QGradientStops>
#include <QRectF>

class QPainter;
class QPainterPath;

namespace kestrovane::GlassPainting {

// A rounded rectangle whose corner radius is at most half its shorter side.
[[nodiscard]] QPainterPath shapePath(const QRectF& rect, double cornerRadius);

// A gradient from the top of `rect` (0) to its bottom (1).
[[nodiscard]] QBrush verticalGradient(const QRectF& rect, const QGradientStops& stops);

void fillShape(QPainter& painter, const QRectF& rect, double cornerRadius, const QBrush& brush);

// A stroke of `lineWidth` centred on the shape inset by `inset`.
void strokeShape(QPainter& painter, const QRectF& rect, double cornerRadius, double inset, double lineWidth,
                 const QBrush& brush);

// A border of `lineWidth` drawn just inside the shape's edge.
void strokeInsideShape(QPainter& painter, const QRectF& rect, double cornerRadius, double lineWidth,
                       const QBrush& brush);

} // namespace kestrovane::GlassPainting
