/*
 * Fills and strokes rounded rectangles with a QPainter. Fill and strokes alike take their outline
 * from shapePath, and strokeInsideShape is strokeShape with an inset that keeps the line within
 * the edge.
 */
#include "KestrovaneViewToolkit/Glass/GlassPainting.hpp"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace kestrovane::GlassPainting {

QPainterPath shapePath(const QRectF& rect, double cornerRadius) {
    const double radius = std::clamp(cornerRadius, 0.0, std::min(rect.width(), rect.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QBrush verticalGradient(const QRectF& rect, const QGradientStops& stops) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setStops(stops);
    return gradient;
}

void fillShape(QPainter& painter, const QRectF& rect, double cornerRadius, const QBrush& brush) {
    painter.fillPath(shapePath(rect, cornerRadius), brush);
}

void strokeShape(QPainter& painter, const QRectF& rect, double cornerRadius, double inset, double lineWidth,
                 const QBrush& brush) {
    const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
    if (inner.isEmpty()) {
        return;
    }
    QPen pen(brush, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // The radius shrinks with the inset, so the stroke's corners stay concentric with the shape's:
    // 12 inset by 0.5 becomes 11.5. An inset beyond the radius ends in square corners through
    // shapePath's clamp.
    painter.strokePath(shapePath(inner, cornerRadius - inset), pen);
}

void strokeInsideShape(QPainter& painter, const QRectF& rect, double cornerRadius, double lineWidth,
                       const QBrush& brush) {
    // A line of 0.9 centred 0.45 in covers 0 to 0.9 from the edge.
    strokeShape(painter, rect, cornerRadius, lineWidth / 2, lineWidth, brush);
}

} // namespace kestrovane::GlassPainting
