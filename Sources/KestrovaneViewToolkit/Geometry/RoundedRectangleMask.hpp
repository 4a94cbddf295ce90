#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// Whether `point` lies in the `width` × `height` rectangle at the origin whose corners
// are rounded to `radius` (at most half the shorter side).
[[nodiscard]] bool roundedRectangleContains(qreal width, qreal height, qreal radius, QPointF point);

// An item's `containmentMask` of a rounded rectangle, so that clicks and hover outside
// its corners pass by the item.
class RoundedRectangleMask : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal width MEMBER width_ NOTIFY shapeChanged)
    Q_PROPERTY(qreal height MEMBER height_ NOTIFY shapeChanged)
    Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY shapeChanged)

public:
    using QObject::QObject;

    [[nodiscard]] Q_INVOKABLE bool contains(const QPointF& point) const;

Q_SIGNALS:
    void shapeChanged();

private:
    qreal width_ = 0;
    qreal height_ = 0;
    qreal radius_ = 0;
};

} // namespace kestrovane
