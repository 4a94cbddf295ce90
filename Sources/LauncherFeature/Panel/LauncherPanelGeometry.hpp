#pragma once

#include "KestrovaneShared/Desktop/ScreenRect.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// Panel geometry is in points with the origin at the bottom left of the main screen,
// y upwards: the coordinates the stored frame uses. The window code converts at the
// Qt boundary.

// "{{x, y}, {width, height}}", the rectangle-string form the stored frame keeps.
[[nodiscard]] std::string rectangleString(const ScreenRect& rect);
// Reads that form leniently (any spacing); nothing when the text is not a rectangle.
[[nodiscard]] std::optional<ScreenRect> parseRectangleString(std::string_view text);

struct LauncherPanelPlacementPolicy {
    ScreenSize preferredSize{690, 545};

    // Centred horizontally, its top 14 % of the visible height below the visible top.
    [[nodiscard]] ScreenRect placedFrame(const ScreenRect& visibleFrame) const;
};

} // namespace kestrovane
