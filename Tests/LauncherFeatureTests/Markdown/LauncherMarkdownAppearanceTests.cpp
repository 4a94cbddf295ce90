/*
 * Pins the style values and small formatting rules for Markdown in its three appearances:
 * document, assistant and work narrative. The first two tests read whole styles from
 * LauncherMarkdownStyle::of, and the others call free functions for code labels, list markers and
 * table layout.
 */
#include "LauncherFeature/Markdown/LauncherMarkdownAppearance.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using Appearance = LauncherMarkdownAppearance;
using Weight = LauncherMarkdownFontWeight;
using Color = LauncherMarkdownColor;
using namespace LauncherMarkdownBlockMetrics;

TEST(LauncherMarkdownAppearanceTests, HeadingFontsFollowTheAppearance) {
    // Samples levels on both sides of the change in weight: document headings are bold at levels 1
    // and 2 and semibold from level 3 on in these rows.
    const struct {
        Appearance appearance;
        std::int64_t level;
        LauncherMarkdownFont font;
    } cases[] = {
        {Appearance::document, 1, {22, Weight::bold}},          {Appearance::document, 2, {18, Weight::bold}},
        {Appearance::document, 3, {16, Weight::semibold}},      {Appearance::document, 6, {14.5, Weight::semibold}},
        {Appearance::assistant, 1, {21, Weight::bold}},         {Appearance::assistant, 4, {15, Weight::semibold}},
        {Appearance::workNarrative, 1, {12, Weight::semibold}},
    };
    for (const auto& [appearance, level, font] : cases) {
        EXPECT_EQ(LauncherMarkdownStyle::of(appearance).headingFont(level), font) << level;
    }
}

TEST(LauncherMarkdownAppearanceTests, OnlyDocumentsUseTheAccentAndOnlyAssistantRepliesShowLinkIcons) {
    const auto document = LauncherMarkdownStyle::of(Appearance::document);
    const auto assistant = LauncherMarkdownStyle::of(Appearance::assistant);
    const auto narrative = LauncherMarkdownStyle::of(Appearance::workNarrative);
    EXPECT_EQ(document.listMarkerColor, Color::accent);
    EXPECT_EQ(document.quoteBar, (LauncherMarkdownFill{Color::accent, 0.72}));
    EXPECT_EQ(assistant.quoteBar, (LauncherMarkdownFill{Color::primary, 0.28}));
    EXPECT_EQ(narrative.listMarkerColor, Color::secondary);
    EXPECT_TRUE(assistant.showsRichLinkIcons);
    // The two flags are joined with "or" inside EXPECT_FALSE, so both must be false.
    EXPECT_FALSE(document.showsRichLinkIcons || narrative.showsRichLinkIcons);
    // The indent is 18 per level, which puts a list item two levels deep at 36.
    EXPECT_EQ(2 * document.listIndentPerLevel, 36);
    EXPECT_EQ(narrative.headingColor, Color::secondary);
}

TEST(LauncherMarkdownAppearanceTests, CodeLabelsAndListMarkers) {
    // The label is trimmed before it is put in capitals. A name that is blank after trimming
    // counts as no language, the same as a missing one.
    EXPECT_EQ(codeLanguageLabel(" swift \n"), "SWIFT");
    EXPECT_EQ(codeLanguageLabel("   "), std::nullopt);
    EXPECT_EQ(codeLanguageLabel(std::nullopt), std::nullopt);
    const LauncherMarkdownCodeBlock code{.content = LauncherMarkdownText("a\n\nb\n")};
    // Only the newline at the end is dropped. The blank line between "a" and "b" is part of the
    // code and stays.
    EXPECT_EQ(codeDisplayContent(code), LauncherMarkdownText("a\n\nb"));
    EXPECT_EQ(codeDisplayContent({}), LauncherMarkdownText());
    EXPECT_EQ(listMarkerText(LauncherMarkdownListItem::Ordered{12}), "12.");
    EXPECT_EQ(listMarkerText(LauncherMarkdownListItem::Unordered{}), "•");
}

TEST(LauncherMarkdownAppearanceTests, TableRowsStripeAndPadMissingCells) {
    const LauncherMarkdownTable::Row header{.isHeader = true};
    // The cells are out of order and column 1 is absent, so the lookups below succeed only if they
    // go by column index and not by position.
    const LauncherMarkdownTable::Row body{.cells = {{2, LauncherMarkdownText("c")}, {0, LauncherMarkdownText("a")}}};
    // At index 0 a header gets 0.10 and a body row 0.035, so being a header wins over the stripe.
    // Body rows are tinted at even indexes and clear at odd ones.
    EXPECT_EQ(tableRowBackgroundOpacity(header, 0), 0.10);
    EXPECT_EQ(tableRowBackgroundOpacity(body, 0), 0.035);
    EXPECT_EQ(tableRowBackgroundOpacity(body, 1), 0);
    EXPECT_EQ(tableRowBackgroundOpacity(body, 2), 0.035);
    EXPECT_EQ(tableCellContent(body, 0)->plainText(), "a");
    // A missing cell gives a null pointer, so callers must check before reading the content.
    EXPECT_EQ(tableCellContent(body, 1), nullptr);
    // Each column takes at least 112, so three need 336. A table with no columns is still given
    // the width of one.
    EXPECT_EQ(tableMinimumWidth(0), 112);
    EXPECT_EQ(tableMinimumWidth(3), 336);
}

} // namespace
} // namespace kestrovane
