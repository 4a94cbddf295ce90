#pragma once

#include "LauncherFeature/Scene/SceneRect.hpp"

#include <array>

namespace kestrovane {

// The camera shutter's iris: an octagonal aperture that grows with the square of
// the opening progress (0 closed, 1 open), and the seams that continue its sides
// to the border, as blade edges do. Screen coordinates: y grows downwards.
namespace LauncherCameraShutterGeometry {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Segment {
    Point start;
    Point end;
    bool operator==(const Segment&) const = default;
};

// The octagon's vertices from the left end of its top side, clockwise. Progress
// outside 0…1 counts as its nearest end.
[[nodiscard]] std::array<Point, 8> aperturePoints(const SceneRect& rect, double progress);
// One seam from each vertex to the border, in the vertices' order.
[[nodiscard]] std::array<Segment, 8> seamSegments(const SceneRect& rect, double progress);

} // namespace LauncherCameraShutterGeometry
} // namespace kestrovane
