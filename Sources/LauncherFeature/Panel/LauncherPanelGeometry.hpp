#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// Panel geometry in points, origin at the bottom left of the main screen, y upwards:
// the coordinates the stored frame uses. The window code converts at the Qt boundary.
struct PanelSize {
    double width = 0;
    double height = 0;
    bool operator==(const PanelSize&) const = default;
};

struct PanelPoint {
    double x = 0;
    double y = 0;
    bool operator==(const PanelPoint&) const = default;
};

struct PanelRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    [[nodiscard]] double midX() const { return x + width / 2; }
    [[nodiscard]] double midY() const { return y + height / 2; }
    [[nodiscard]] double maxX() const { return x + width; }
    [[nodiscard]] double maxY() const { return y + height; }
    [[nodiscard]] PanelSize size() const { return {width, height}; }
    [[nodiscard]] bool hasPositiveSize() const { return width > 0 && height > 0; }
    // Left and bottom edges inside, right and top edges outside.
    [[nodiscard]] bool contains(PanelPoint point) const {
        return point.x >= x && point.x < maxX() && point.y >= y && point.y < maxY();
    }
    // Overlap of some area; rectangles that only touch, or are empty, do not intersect.
    [[nodiscard]] bool intersects(const PanelRect& other) const {
        return hasPositiveSize() && other.hasPositiveSize() && x < other.maxX() && other.x < maxX() &&
               y < other.maxY() && other.y < maxY();
    }
    // Grown by `margin` on every side.
    [[nodiscard]] PanelRect outset(double margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }
    bool operator==(const PanelRect&) const = default;
};

// "{{x, y}, {width, height}}", the rectangle-string form the stored frame keeps.
[[nodiscard]] std::string rectangleString(const PanelRect& rect);
// Reads that form leniently (any spacing); nothing when the text is not a rectangle.
[[nodiscard]] std::optional<PanelRect> parseRectangleString(std::string_view text);

struct LauncherPanelPlacementPolicy {
    PanelSize preferredSize{690, 545};

    // Centred horizontally, its top 14 % of the visible height below the visible top.
    [[nodiscard]] PanelRect placedFrame(const PanelRect& visibleFrame) const;
};

} // namespace kestrovane
