/*
 * Blends two frames and corner radii linearly into the state of a morph at one progress, limiting
 * what an overshoot would push out of range.
 */
#include "KestrovaneViewToolkit/Motion/MorphGeometry.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

double between(double from, double to, double progress) {
    return from + (to - from) * progress;
}

} // namespace

MorphFrame morphFrame(const MorphEnd& source, const MorphEnd& destination, double progress) {
    const QRectF& from = source.frame;
    const QRectF& to = destination.frame;
    // From width 100 to 20, progress 1.5 extrapolates to -20, which becomes 0. The radius limit
    // below needs this too: std::clamp requires an upper bound no lower than 0.
    const double width = std::max(0.0, between(from.width(), to.width(), progress));
    const double height = std::max(0.0, between(from.height(), to.height(), progress));
    const double fade = std::clamp(progress, 0.0, 1.0);
    return {
        QRectF(between(from.x(), to.x(), progress), between(from.y(), to.y(), progress), width, height),
        std::clamp(between(source.cornerRadius, destination.cornerRadius, progress), 0.0, std::min(width, height) / 2),
        1 - fade,
        fade,
    };
}

} // namespace kestrovane
