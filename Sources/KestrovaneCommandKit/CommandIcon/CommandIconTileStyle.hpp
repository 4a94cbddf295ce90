#pragma once

#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"
#include "KestrovaneCommandKit/CommandIconStyle.hpp"

#include <optional>
#include <vector>

namespace kestrovane {

// A soft shadow under a tile: its colour, blur radius and offset in points.
struct IconShadow {
    IconColor color;
    double radius = 0;
    double x = 0;
    double y = 0;

    bool operator==(const IconShadow&) const = default;
};

// How an icon's rounded tile is painted: the fill, the tinted glass over it (if any) and
// the shadows under it, in the order they are applied.
struct IconTileStyle {
    IconGradient fill;
    std::optional<IconColor> glassTint;
    std::vector<IconShadow> shadows;

    bool operator==(const IconTileStyle&) const = default;
};

// A symbol's tile in `tint`: strong and opaque when prominent, faint otherwise.
[[nodiscard]] IconTileStyle symbolGlassTileStyle(const IconColor& tint, bool isProminent);

// A loaded image's tile: the tint's gradient, or a faint wash of `fallbackTint`.
[[nodiscard]] IconTileStyle assetGlassTileStyle(std::optional<CommandIconTint> tint, const IconColor& fallbackTint);

// The calendar's purple tile, the same in every context.
[[nodiscard]] IconTileStyle calendarTileStyle();

} // namespace kestrovane
