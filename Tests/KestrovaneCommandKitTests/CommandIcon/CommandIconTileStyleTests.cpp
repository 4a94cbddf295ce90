/*
 * Checks the tiles drawn behind symbols and images. A tile style is a gradient, an optional glass
 * tint and a list of shadows, and the style functions derive these from a base colour by applying
 * fixed opacities. The cases spell those opacities out and compare whole styles. The gradients of
 * tinted images are taken from tileGradient, whose values CommandIconColorsTests.cpp checks.
 */
#include "KestrovaneCommandKit/CommandIcon/CommandIconTileStyle.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

namespace {

const IconColor blue{SystemColor::blue};
const IconColor white{SystemColor::white};
const IconColor black{SystemColor::black};
// Used by the symbol tiles and the untinted image; the calendar tile runs from leading to trailing
// instead.
constexpr auto diagonal = IconGradient::Direction::topLeadingToBottomTrailing;

} // namespace

TEST(CommandIconTileStyleTests, TilesCarryTheirGradientGlassAndShadows) {
    struct Case {
        const char* name;
        IconTileStyle style;
        IconTileStyle expected;
    };
    const IconColor orange{SystemColor::orange};
    const IconColor gray{SystemColor::gray};
    // Prominence changes the gradient and the glass but not the shadow: 0.98 to 0.68 with 0.24
    // glass, against 0.22 to 0.16 with 0.14. Both tinted images are handed orange as a fallback,
    // yet it shows up in neither result, since the fallback applies only without a tint. Secondary
    // appears as gray because the tile colour is used and not the symbol colour. The calendar
    // takes no colour from outside and has no glass tint.
    const std::vector<Case> cases = {
        {"prominent symbol",
         symbolGlassTileStyle(blue, true),
         {{{blue.withOpacity(0.98), blue.withOpacity(0.68)}, diagonal},
          blue.withOpacity(0.24),
          {{blue.withOpacity(0.2), 3, 0, 1}}}},
        {"plain symbol",
         symbolGlassTileStyle(blue, false),
         {{{blue.withOpacity(0.22), blue.withOpacity(0.16)}, diagonal},
          blue.withOpacity(0.14),
          {{blue.withOpacity(0.2), 3, 0, 1}}}},
        {"tinted image",
         assetGlassTileStyle(CommandIconTint::blue, orange),
         {tileGradient(CommandIconTint::blue),
          blue.withOpacity(0.18),
          {{white.withOpacity(0.08), 1, -0.5, -0.5},
           {blue.withOpacity(0.24), 5, 0, 2},
           {black.withOpacity(0.16), 3, 0, 2}}}},
        {"secondary tint tiles in gray",
         assetGlassTileStyle(CommandIconTint::secondary, orange),
         {tileGradient(CommandIconTint::secondary),
          gray.withOpacity(0.18),
          {{white.withOpacity(0.08), 1, -0.5, -0.5},
           {gray.withOpacity(0.24), 5, 0, 2},
           {black.withOpacity(0.16), 3, 0, 2}}}},
        {"untinted image washes in the fallback",
         assetGlassTileStyle(std::nullopt, orange),
         {{{white.withOpacity(0.16), orange.withOpacity(0.2), IconColor{SystemColor::primary, 0.12}}, diagonal},
          orange.withOpacity(0.1),
          {{white.withOpacity(0.08), 1, -0.5, -0.5},
           {orange.withOpacity(0.18), 5, 0, 2},
           {black.withOpacity(0.16), 3, 0, 2}}}},
        {"calendar",
         calendarTileStyle(),
         {{{IconColor{SRGBColor{0.75, 0.18, 0.84}}, IconColor{SRGBColor{0.54, 0.14, 0.76}}},
           IconGradient::Direction::leadingToTrailing},
          std::nullopt,
          {{IconColor{SRGBColor{0.58, 0.12, 0.72}, 0.18}, 3, 0, 1}}}},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure reported in this pass of the loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.style, c.expected);
    }
}
