#pragma once

#include <QColor>
#include <QPointF>
#include <QVariantList>

#include <vector>

class QImage;
class QPainter;
class QPainterPath;
class QRectF;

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

// Paints the shadow of what `ink` covers (its alpha) as if `ink` were drawn into `target`.
// Blurs the silhouette in device pixels, which at icon sizes is cheap enough per paint.
void paintSoftShadow(QPainter& painter, const QImage& ink, const QRectF& target, const SoftShadow& shadow);

// Shadows as the icon styles hand them to QML: maps of "color", "radius", "x" and "y".
[[nodiscard]] std::vector<SoftShadow> softShadows(const QVariantList& properties);

} // namespace kestrovane
