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

struct PanelRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    [[nodiscard]] double midX() const { return x + width / 2; }
    [[nodiscard]] double maxY() const { return y + height; }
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
