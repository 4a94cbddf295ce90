/*
 * Checks the lookups that turn a tint, a category or a presentation context into colours and
 * sizes. An IconColor holds either a named system colour or explicit SRGB components, together
 * with an opacity. A tint has two lookups, one for the symbol and one for the tile, and
 * tileGradient follows the tile colour except for indigo. resolvedInDarkAppearance is the last
 * step, reducing a colour to concrete components.
 */
#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconPresentationContext.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(CommandIconColorsTests, ContextsShareMetricsExceptImportedScreens) {
    // The six numbers are matched by position. The first and last, 28 and 7, are the pair that
    // CommandIconKindTests.cpp expects for a clipped image at the root, and 22 and 5.5 the pair
    // for an imported screen.
    const CommandIconVisualMetrics native{28, 26, 19, 15, 20, 7};
    EXPECT_EQ(metrics(CommandIconPresentationContext::rootCatalog), native);
    EXPECT_EQ(metrics(CommandIconPresentationContext::nativeCommandScreen), native);
    EXPECT_EQ(metrics(CommandIconPresentationContext::importedCommandScreen),
              (CommandIconVisualMetrics{22, 20, 15, 12, 17, 5.5}));
}

TEST(CommandIconColorsTests, TintsMapToSymbolAndTileColours) {
    struct Case {
        CommandIconTint tint;
        IconColor symbol;
        IconColor tile;
    };
    const IconColor purple{SRGBColor{0.43, 0.36, 0.96, 1}};
    // Symbol and tile differ for secondary alone, whose tile is gray. Two tints do not map to a
    // system colour of their own name: magenta becomes pink, and purple is a fixed SRGB value
    // rather than system purple.
    const std::vector<Case> cases = {
        {CommandIconTint::primary, {SystemColor::primary}, {SystemColor::primary}},
        {CommandIconTint::secondary, {SystemColor::secondary}, {SystemColor::gray}},
        {CommandIconTint::green, {SystemColor::green}, {SystemColor::green}},
        {CommandIconTint::blue, {SystemColor::blue}, {SystemColor::blue}},
        {CommandIconTint::indigo, {SystemColor::indigo}, {SystemColor::indigo}},
        {CommandIconTint::magenta, {SystemColor::pink}, {SystemColor::pink}},
        {CommandIconTint::purple, purple, purple},
        {CommandIconTint::yellow, {SystemColor::yellow}, {SystemColor::yellow}},
        {CommandIconTint::red, {SystemColor::red}, {SystemColor::red}},
        {CommandIconTint::orange, {SystemColor::orange}, {SystemColor::orange}},
        {CommandIconTint::gray, {SystemColor::gray}, {SystemColor::gray}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(color(testCase.tint), testCase.symbol) << name(testCase.tint);
        EXPECT_EQ(tileColor(testCase.tint), testCase.tile) << name(testCase.tint);
    }
}

TEST(CommandIconColorsTests, CategoriesHaveTheirUntintedColours) {
    // Colours repeat across categories, for example blue for both translation and fileSearch, so a
    // colour cannot be traced back to its category. The table is written by hand, and a new
    // category stays unchecked until it gets a row.
    const std::vector<std::pair<CommandCategory, SystemColor>> cases = {
        {CommandCategory::translation, SystemColor::blue},      {CommandCategory::calculator, SystemColor::orange},
        {CommandCategory::weather, SystemColor::cyan},          {CommandCategory::tracking, SystemColor::purple},
        {CommandCategory::clipboard, SystemColor::gray},        {CommandCategory::suggestions, SystemColor::secondary},
        {CommandCategory::calendarEvents, SystemColor::purple}, {CommandCategory::applications, SystemColor::teal},
        {CommandCategory::system, SystemColor::gray},           {CommandCategory::extensions, SystemColor::indigo},
        {CommandCategory::fileSearch, SystemColor::blue},
    };
    for (const auto& [category, expected] : cases) {
        EXPECT_EQ(iconColor(category), IconColor{expected}) << name(category);
    }
}

TEST(CommandIconColorsTests, TileGradientsFadeTheTileColourExceptIndigo) {
    // Indigo has two fixed end colours and runs straight down. The divisor must be a
    // floating-point number, since 121 / 255 in integers would be 0.
    EXPECT_EQ(tileGradient(CommandIconTint::indigo),
              (IconGradient{{IconColor{SRGBColor{121 / 255.0, 135 / 255.0, 250 / 255.0, 1}},
                             IconColor{SRGBColor{57 / 255.0, 32 / 255.0, 249 / 255.0, 1}}},
                            IconGradient::Direction::topToBottom}));
    // Secondary shows the general rule: its tile colour, gray, fades from 0.96 to 0.70 along the
    // diagonal.
    EXPECT_EQ(tileGradient(CommandIconTint::secondary),
              (IconGradient{{IconColor{SystemColor::gray, 0.96}, IconColor{SystemColor::gray, 0.70}},
                            IconGradient::Direction::topLeadingToBottomTrailing}));
}

TEST(CommandIconColorsTests, DarkAppearanceAppliesTheColoursOpacityOnTop) {
    EXPECT_EQ(resolvedInDarkAppearance(IconColor{SystemColor::blue, 0.5}),
              (SRGBColor{10 / 255.0, 132 / 255.0, 1, 0.5}));
    // Secondary is translucent in itself, and the two opacities multiply: 0.55 of its own times
    // 0.5 gives 0.275. The comparison tolerates the rounding of that product.
    EXPECT_DOUBLE_EQ(resolvedInDarkAppearance(IconColor{SystemColor::secondary, 0.5}).opacity, 0.275);
    EXPECT_EQ(resolvedInDarkAppearance(IconColor{SRGBColor{0.43, 0.36, 0.96, 1}}), (SRGBColor{0.43, 0.36, 0.96, 1}));
}
