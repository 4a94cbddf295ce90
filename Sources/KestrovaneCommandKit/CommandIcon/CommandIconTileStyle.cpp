/*
 * Turns a tint into the paint of a rounded tile: gradient fill, glass tint and shadows, mostly one
 * colour repeated at different opacities. The calendar tile takes no tint and uses fixed colours
 * without glass.
 */
#include "KestrovaneCommandKit/CommandIcon/CommandIconTileStyle.hpp"

#include <tuple>

namespace kestrovane {
namespace {

IconColor white(double opacity) {
    return {SystemColor::white, opacity};
}

IconColor black(double opacity) {
    return {SystemColor::black, opacity};
}

} // namespace

IconTileStyle symbolGlassTileStyle(const IconColor& tint, bool isProminent) {
    const auto [top, bottom, glass] = isProminent ? std::tuple{0.98, 0.68, 0.24} : std::tuple{0.22, 0.16, 0.14};
    // withOpacity replaces the opacity the tint came with and does not multiply it, so a prominent
    // tile starts at 0.98 even for a half-transparent tint.
    return {.fill = {{tint.withOpacity(top), tint.withOpacity(bottom)},
                     IconGradient::Direction::topLeadingToBottomTrailing},
            .glassTint = tint.withOpacity(glass),
            .shadows = {{tint.withOpacity(0.2), 3, 0, 1}}};
}

IconTileStyle assetGlassTileStyle(std::optional<CommandIconTint> tint, const IconColor& fallbackTint) {
    const auto glow = tint ? tileColor(*tint).withOpacity(0.24) : fallbackTint.withOpacity(0.18);
    // Fill, glass and glow each test the tint again, so all three come from the tint or all from
    // fallbackTint. The white and black shadows are the same either way.
    return {.fill =
                tint ? tileGradient(*tint)
                     : IconGradient{{white(0.16), fallbackTint.withOpacity(0.2), IconColor{SystemColor::primary, 0.12}},
                                    IconGradient::Direction::topLeadingToBottomTrailing},
            .glassTint = tint ? tileColor(*tint).withOpacity(0.18) : fallbackTint.withOpacity(0.1),
            .shadows = {{white(0.08), 1, -0.5, -0.5}, {glow, 5, 0, 2}, {black(0.16), 3, 0, 2}}};
}

IconTileStyle calendarTileStyle() {
    return {.fill = {{IconColor{SRGBColor{0.75, 0.18, 0.84}}, IconColor{SRGBColor{0.54, 0.14, 0.76}}},
                     IconGradient::Direction::leadingToTrailing},
            .glassTint = std::nullopt,
            .shadows = {{IconColor{SRGBColor{0.58, 0.12, 0.72}, 0.18}, 3, 0, 1}}};
}

} // namespace kestrovane
