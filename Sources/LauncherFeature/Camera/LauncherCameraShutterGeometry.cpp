#include "LauncherFeature/Camera/LauncherCameraShutterGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrovane::LauncherCameraShutterGeometry {
namespace {

constexpr double squareRootOfTwo = 1.4142135623730951;
// Half a side of a regular octagon, per unit of its inner radius.
constexpr double halfSidePerRadius = 0.41421356237309515;
constexpr double diagonal = 0.7071067811865476;

// Each direction continues the side that ends at the vertex of the same index.
constexpr std::array<Point, 8> seamDirections = {{
    {-1, 0},
    {-diagonal, -diagonal},
    {0, -1},
    {diagonal, -diagonal},
    {1, 0},
    {diagonal, diagonal},
    {0, 1},
    {-diagonal, diagonal},
}};

// How far `from` may travel along `direction` (one axis) before leaving [low, high].
double distanceToBorder(double from, double direction, double low, double high) {
    if (direction > 0) {
        return (high - from) / direction;
    }
    if (direction < 0) {
        return (low - from) / direction;
    }
    return std::numeric_limits<double>::infinity();
}

} // namespace

std::array<Point, 8> aperturePoints(const SceneRect& rect, double progress) {
    const double p = std::clamp(progress, 0.0, 1.0);
    const double w = rect.width;
    const double h = rect.height;
    const double cx = rect.x + w / 2;
    const double cy = rect.y + h / 2;
    // At full progress the smallest octagon that still holds the whole rectangle.
    const double r = std::max(std::max(w, h) / 2, (w / 2 + h / 2) / squareRootOfTwo) * p * p;
    const double l = r * halfSidePerRadius;
    return {{
        {cx - l, cy - r},
        {cx + l, cy - r},
        {cx + r, cy - l},
        {cx + r, cy + l},
        {cx + l, cy + r},
        {cx - l, cy + r},
        {cx - r, cy + l},
        {cx - r, cy - l},
    }};
}

std::array<Segment, 8> seamSegments(const SceneRect& rect, double progress) {
    const auto vertices = aperturePoints(rect, progress);
    std::array<Segment, 8> segments{};
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const auto& from = vertices[i];
        const auto& direction = seamDirections[i];
        const double t = std::min(distanceToBorder(from.x, direction.x, rect.x, rect.x + rect.width),
                                  distanceToBorder(from.y, direction.y, rect.y, rect.y + rect.height));
        segments[i] = {from, {from.x + t * direction.x, from.y + t * direction.y}};
    }
    return segments;
}

} // namespace kestrovane::LauncherCameraShutterGeometry
