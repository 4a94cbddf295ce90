#pragma once

#include "KestrovaneCommandKit/CommandCategory.hpp"
#include "KestrovaneCommandKit/CommandIconStyle.hpp"

#include <variant>
#include <vector>

namespace kestrovane {

// The desktop-independent colours icons and views are drawn in; their values depend on
// the appearance they are shown in. The first four are the levels of text.
enum class SystemColor {
    primary,
    secondary,
    tertiary,
    quaternary,
    accent,
    white,
    black,
    gray,
    red,
    orange,
    yellow,
    green,
    teal,
    cyan,
    blue,
    indigo,
    purple,
    pink,
};

// Components from 0 to 1 in sRGB.
struct SRGBColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;

    bool operator==(const SRGBColor&) const = default;
};

// A system or fixed colour, with an opacity applied on top of its own.
struct IconColor {
    std::variant<SystemColor, SRGBColor> base;
    double opacity = 1;

    [[nodiscard]] IconColor withOpacity(double value) const { return {base, value}; }

    bool operator==(const IconColor&) const = default;
};

// A linear gradient across a tile, stops evenly spaced.
struct IconGradient {
    enum class Direction {
        topToBottom,
        topLeadingToBottomTrailing,
        leadingToTrailing,
    };

    std::vector<IconColor> stops;
    Direction direction = Direction::topToBottom;

    bool operator==(const IconGradient&) const = default;
};

// The tint's colour for symbols and bare symbols.
[[nodiscard]] IconColor color(CommandIconTint tint);
// The tint's colour for glass tiles, tile gradients and template images; it differs
// from color() only for `secondary`, which tiles draw in gray.
[[nodiscard]] IconColor tileColor(CommandIconTint tint);
// What fills a tinted tile.
[[nodiscard]] IconGradient tileGradient(CommandIconTint tint);
// The colour of an icon without a tint.
[[nodiscard]] IconColor iconColor(CommandCategory category);

// The colour as the launcher's dark panel shows it.
[[nodiscard]] SRGBColor resolvedInDarkAppearance(const IconColor& colour);

} // namespace kestrovane
