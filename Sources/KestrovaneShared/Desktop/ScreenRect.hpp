#pragma once

#include <algorithm>

namespace kestrovane {

// A point on the desktop, in points.
struct ScreenPoint {
    double x = 0;
    double y = 0;

    bool operator==(const ScreenPoint&) const = default;
};

struct ScreenSize {
    double width = 0;
    double height = 0;

    bool operator==(const ScreenSize&) const = default;
};

// A rectangle on the desktop, in points. Whether y grows up or down, and from which
// corner, is the caller's convention: the operations below hold for either. The HUD
// and the accessibility bus count from the top left, y downwards, as Qt does; the
// launcher panel's stored frame and the shortcut setup's callout from the bottom left,
// y upwards. Each converts at its own Qt boundary.
struct ScreenRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    [[nodiscard]] double minX() const { return x; }
    [[nodiscard]] double minY() const { return y; }
    [[nodiscard]] double maxX() const { return x + width; }
    [[nodiscard]] double maxY() const { return y + height; }
    [[nodiscard]] double midX() const { return x + width / 2; }
    [[nodiscard]] double midY() const { return y + height / 2; }
    [[nodiscard]] ScreenPoint centre() const { return {midX(), midY()}; }
    [[nodiscard]] ScreenSize size() const { return {width, height}; }
    [[nodiscard]] bool isEmpty() const { return width <= 0 || height <= 0; }

    // Grown by `by` on every side.
    [[nodiscard]] ScreenRect inflated(double by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
    [[nodiscard]] ScreenRect offset(double dx, double dy) const { return {x + dx, y + dy, width, height}; }

    // Sharing an area, not only an edge.
    [[nodiscard]] bool intersects(const ScreenRect& other) const {
        return !isEmpty() && !other.isEmpty() && minX() < other.maxX() && other.minX() < maxX() &&
               minY() < other.maxY() && other.minY() < maxY();
    }
    [[nodiscard]] double intersectionArea(const ScreenRect& other) const {
        if (!intersects(other)) {
            return 0;
        }
        return (std::min(maxX(), other.maxX()) - std::max(minX(), other.minX())) *
               (std::min(maxY(), other.maxY()) - std::max(minY(), other.minY()));
    }
    [[nodiscard]] bool contains(const ScreenRect& other) const {
        return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() && other.maxY() <= maxY();
    }
    // Half-open, as window systems test points.
    [[nodiscard]] bool contains(const ScreenPoint& point) const {
        return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
    }
    [[nodiscard]] ScreenRect united(const ScreenRect& other) const {
        const double left = std::min(minX(), other.minX());
        const double bottom = std::min(minY(), other.minY());
        return {left, bottom, std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - bottom};
    }

    bool operator==(const ScreenRect&) const = default;
};

} // namespace kestrovane
