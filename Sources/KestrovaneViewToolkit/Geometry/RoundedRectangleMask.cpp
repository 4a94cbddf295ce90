#include "KestrovaneViewToolkit/Geometry/RoundedRectangleMask.hpp"

#include <algorithm>
#include <cmath>

namespace kestrovane {

bool roundedRectangleContains(qreal width, qreal height, qreal radius, QPointF point) {
    if (point.x() < 0 || point.y() < 0 || point.x() > width || point.y() > height) {
        return false;
    }
    const qreal corner = std::clamp(radius, qreal(0), std::min(width, height) / 2);
    // Distance past the straight edges into a corner's square; inside the arc or not there at all.
    const qreal intoCornerX = std::max(corner - point.x(), point.x() - (width - corner));
    const qreal intoCornerY = std::max(corner - point.y(), point.y() - (height - corner));
    if (intoCornerX <= 0 || intoCornerY <= 0) {
        return true;
    }
    return std::hypot(intoCornerX, intoCornerY) <= corner;
}

bool RoundedRectangleMask::contains(const QPointF& point) const {
    return roundedRectangleContains(width_, height_, radius_, point);
}

} // namespace kestrovane
