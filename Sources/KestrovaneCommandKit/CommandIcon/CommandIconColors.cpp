/*
 * Chooses the colours of command icons and turns them into concrete sRGB values. Tints and
 * categories first map to an IconColor, which holds either a named system colour or fixed
 * components, plus an opacity of its own. Tiles build on the tint mapping, with exceptions for
 * secondary and indigo. Named colours stay symbolic until resolvedInDarkAppearance looks up their
 * dark components and applies the opacity.
 */
#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"

namespace kestrovane {

namespace {

constexpr SRGBColor purpleTint{0.43, 0.36, 0.96, 1};

IconColor system(SystemColor colour) {
    return {colour, 1};
}

SRGBColor bytes(int red, int green, int blue, double opacity = 1) {
    // Dividing by 255.0 keeps the fraction that integer division would drop: 121 becomes about
    // 0.4745. Opacity is already a fraction and passes through unscaled. Nothing is clamped, so
    // channels must lie in 0...255.
    return {red / 255.0, green / 255.0, blue / 255.0, opacity};
}

} // namespace

IconColor color(CommandIconTint tint) {
    switch (tint) {
    case CommandIconTint::primary:
        return system(SystemColor::primary);
    case CommandIconTint::secondary:
        return system(SystemColor::secondary);
    case CommandIconTint::green:
        return system(SystemColor::green);
    case CommandIconTint::blue:
        return system(SystemColor::blue);
    case CommandIconTint::indigo:
        return system(SystemColor::indigo);
    case CommandIconTint::magenta:
        return system(SystemColor::pink);
    case CommandIconTint::purple:
        // Purple uses the fixed components above, not SystemColor::purple, so it differs from the
        // purple that iconColor gives tracking and calendar events.
        return {purpleTint, 1};
    case CommandIconTint::yellow:
        return system(SystemColor::yellow);
    case CommandIconTint::red:
        return system(SystemColor::red);
    case CommandIconTint::orange:
        return system(SystemColor::orange);
    case CommandIconTint::gray:
        return system(SystemColor::gray);
    }
    // Fallback for a value outside the enumerators, so that a caller still gets a usable colour.
    return system(SystemColor::secondary);
}

IconColor tileColor(CommandIconTint tint) {
    // Secondary resolves to white at 0.55 opacity, whereas gray resolves to an opaque colour that
    // can fill a tile. The other tints keep their icon colour, including primary, which stays
    // slightly translucent.
    return tint == CommandIconTint::secondary ? system(SystemColor::gray) : color(tint);
}

IconGradient tileGradient(CommandIconTint tint) {
    // Indigo is handled before tileColor is asked: it runs between two fixed opaque colours from
    // top to bottom, while other tints fade a single colour diagonally.
    if (tint == CommandIconTint::indigo) {
        return {{IconColor{bytes(121, 135, 250), 1}, IconColor{bytes(57, 32, 249), 1}},
                IconGradient::Direction::topToBottom};
    }
    const IconColor tile = tileColor(tint);
    return {{tile.withOpacity(0.96), tile.withOpacity(0.70)}, IconGradient::Direction::topLeadingToBottomTrailing};
}

// Several categories share a colour, such as translation and fileSearch with blue, so a colour
// does not identify its category.
IconColor iconColor(CommandCategory category) {
    switch (category) {
    case CommandCategory::translation:
        return system(SystemColor::blue);
    case CommandCategory::calculator:
        return system(SystemColor::orange);
    case CommandCategory::weather:
        return system(SystemColor::cyan);
    case CommandCategory::tracking:
        return system(SystemColor::purple);
    case CommandCategory::clipboard:
        return system(SystemColor::gray);
    case CommandCategory::suggestions:
        return system(SystemColor::secondary);
    case CommandCategory::calendarEvents:
        return system(SystemColor::purple);
    case CommandCategory::applications:
        return system(SystemColor::teal);
    case CommandCategory::system:
        return system(SystemColor::gray);
    case CommandCategory::extensions:
        return system(SystemColor::indigo);
    case CommandCategory::fileSearch:
        return system(SystemColor::blue);
    }
    return system(SystemColor::secondary);
}

SRGBColor resolvedInDarkAppearance(const IconColor& colour) {
    SRGBColor resolved;
    // Fixed components are taken as they are. Otherwise the base must hold a SystemColor, since
    // std::get throws on any other alternative.
    if (const auto* fixed = std::get_if<SRGBColor>(&colour.base)) {
        resolved = *fixed;
    } else {
        switch (std::get<SystemColor>(colour.base)) {
        case SystemColor::primary:
            resolved = bytes(255, 255, 255, 0.85);
            break;
        case SystemColor::secondary:
            resolved = bytes(255, 255, 255, 0.55);
            break;
        case SystemColor::tertiary:
            resolved = bytes(255, 255, 255, 0.25);
            break;
        case SystemColor::quaternary:
            resolved = bytes(255, 255, 255, 0.10);
            break;
        // Accent shares the blue entry, so the result does not follow an accent colour chosen in
        // the system settings.
        case SystemColor::accent:
        case SystemColor::blue:
            resolved = bytes(10, 132, 255);
            break;
        case SystemColor::white:
            resolved = bytes(255, 255, 255);
            break;
        case SystemColor::black:
            resolved = bytes(0, 0, 0);
            break;
        case SystemColor::gray:
            resolved = bytes(152, 152, 157);
            break;
        case SystemColor::red:
            resolved = bytes(255, 69, 58);
            break;
        case SystemColor::orange:
            resolved = bytes(255, 159, 10);
            break;
        case SystemColor::yellow:
            resolved = bytes(255, 214, 10);
            break;
        case SystemColor::green:
            resolved = bytes(50, 215, 75);
            break;
        case SystemColor::teal:
            resolved = bytes(106, 196, 220);
            break;
        case SystemColor::cyan:
            resolved = bytes(90, 200, 245);
            break;
        case SystemColor::indigo:
            resolved = bytes(94, 92, 230);
            break;
        case SystemColor::purple:
            resolved = bytes(191, 90, 242);
            break;
        case SystemColor::pink:
            resolved = bytes(255, 55, 95);
            break;
        }
    }
    // Multiplies instead of assigning, because the base may be translucent already: secondary at
    // 0.55 with a colour opacity of 0.5 ends at 0.275. Assigning would lose the base's share.
    resolved.opacity *= colour.opacity;
    return resolved;
}

} // namespace kestrovane
