#pragma once

#include <QColor>
#include <QPointF>

class QPainter;
class QPainterPath;

namespace kestrovane {

// A blurred shadow of a shape: colour, blur radius and offset in logical pixels.
struct SoftShadow {
    QColor color;
    qreal radius = 0;
    QPointF offset;
};

// Paints the shadow of `shape` under where the shape will be drawn. The blur is built
// from layered, widening copies of the shape, so it needs no shader and costs little
// at icon sizes.
void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const SoftShadow& shadow);

} // namespace kestrovane
