#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

class QImage;
class QPainter;
class QPainterPath;
class QRectF;

namespace kestrovane {

// A blurred shadow of a shape: colour, blur radius and offset in logical pixels. Without
// a valid colour there is no shadow.
struct SoftShadow {
    Q_GADGET
    QML_VALUE_TYPE(softShadow)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(qreal x MEMBER x)
    Q_PROPERTY(qreal y MEMBER y)

public:
    QColor color{};
    qreal radius = 0;
    qreal x = 0;
    qreal y = 0;

    [[nodiscard]] QPointF offset() const { return {x, y}; }

    friend bool operator==(const SoftShadow&, const SoftShadow&) = default;
};

// Paints the shadow of `shape` under where the shape will be drawn. The blur is built
// from layered, widening copies of the shape, so it needs no shader and costs little
// at icon sizes.
void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const SoftShadow& shadow);

// Paints the shadow of what `ink` covers (its alpha) as if `ink` were drawn into `target`.
// Blurs the silhouette in device pixels, which at icon sizes is cheap enough per paint.
void paintSoftShadow(QPainter& painter, const QImage& ink, const QRectF& target, const SoftShadow& shadow);

} // namespace kestrovane
