/*
 * Imitates a blur by painting the offset shape several times in a faint colour, widest copy first,
 * so the overlaps are densest over the shape and thin out towards the rim.
 */
#include "LauncherFeature/Views/Toolkit/Painting/SoftShadow.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace kestrovane {

void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const SoftShadow& shadow) {
    if (shadow.color.alpha() == 0) {
        return;
    }
    const QPainterPath moved = shape.translated(shadow.offset);
    // A radius of 4 gives 8 layers, each 0.5 narrower in spread than the last; a radius of 0 still
    // gives one, the plain shape.
    const int layers = std::max(1, static_cast<int>(std::ceil(shadow.radius * 2)));
    QColor layer = shadow.color;
    layer.setAlphaF(shadow.color.alphaF() / static_cast<float>(layers));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(layer);
    // Each layer reaches a little less far; together they fade out over the radius.
    for (int index = 0; index < layers; ++index) {
        const qreal spread = shadow.radius * (1 - static_cast<qreal>(index) / layers);
        if (spread <= 0) {
            painter.drawPath(moved);
            continue;
        }
        QPainterPathStroker stroker;
        // A stroke is centred on the outline, so only half its width reaches outwards.
        stroker.setWidth(spread * 2);
        stroker.setJoinStyle(Qt::RoundJoin);
        painter.drawPath(stroker.createStroke(moved).united(moved));
    }
    painter.restore();
}

} // namespace kestrovane
