/*
 * Supplies the numbers and small text rules that the markdown block views draw with. A style is a
 * complete set of sizes, colours and spacings for one appearance, while the metrics functions
 * apply to all appearances. Everything here is computed from the arguments and constants, with no
 * stored state. Two functions hand out references or pointers into their arguments or the style
 * itself, so those objects must stay alive while the result is used.
 */
#include "LauncherFeature/Markdown/LauncherMarkdownAppearance.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

using Weight = LauncherMarkdownFontWeight;
using Color = LauncherMarkdownColor;

} // namespace

LauncherMarkdownStyle LauncherMarkdownStyle::of(LauncherMarkdownAppearance appearance) {
    // There is no default case, so compilers that check enum switches can point out an appearance
    // that was added without a style.
    switch (appearance) {
    case LauncherMarkdownAppearance::document:
        // Designated initialisers must follow the order of the struct's fields. A colour or number
        // left out would become its zero value, not the value of another appearance.
        return {.headingLevel1 = {22, Weight::bold},
                .headingLevel2 = {18, Weight::bold},
                .headingLevel3 = {16, Weight::semibold},
                .headingOther = {14.5, Weight::semibold},
                .headingColor = Color::primary,
                .headingLineSpacing = 3,
                .bodySize = 14,
                .bodyColor = Color::primary,
                .bodyLineSpacing = 4,
                .quoteColor = Color::secondary,
                .quoteLineSpacing = 4,
                .showsRichLinkIcons = false,
                .listSpacing = 8,
                .listMarkerColumnWidth = 24,
                .listIndentPerLevel = 18,
                .listBulletSize = 14,
                .listNumberSize = 13,
                .listMarkerColor = Color::accent,
                .quoteBar = {Color::accent, 0.72},
                .codeTextSize = 13,
                .codeLanguageLabelSize = 9.5};
    case LauncherMarkdownAppearance::assistant:
        // The only appearance that turns on link icons.
        return {.headingLevel1 = {21, Weight::bold},
                .headingLevel2 = {18, Weight::bold},
                .headingLevel3 = {16, Weight::semibold},
                .headingOther = {15, Weight::semibold},
                .headingColor = Color::primary,
                .headingLineSpacing = 3,
                .bodySize = 13,
                .bodyColor = Color::primary,
                .bodyLineSpacing = 4,
                .quoteColor = Color::primary,
                .quoteLineSpacing = 4,
                .showsRichLinkIcons = true,
                .listSpacing = 8,
                .listMarkerColumnWidth = 24,
                .listIndentPerLevel = 18,
                .listBulletSize = 14,
                .listNumberSize = 13,
                .listMarkerColor = Color::secondary,
                .quoteBar = {Color::primary, 0.28},
                .codeTextSize = 12,
                .codeLanguageLabelSize = 9};
    // Leaves the switch for the final return, which also gives the function a result on every
    // path.
    case LauncherMarkdownAppearance::workNarrative:
        break;
    }
    // Headings have the same size as the body text here, 12, and stand out by weight alone.
    return {.headingLevel1 = {12, Weight::semibold},
            .headingLevel2 = {12, Weight::semibold},
            .headingLevel3 = {12, Weight::semibold},
            .headingOther = {12, Weight::semibold},
            .headingColor = Color::secondary,
            .headingLineSpacing = 2,
            .bodySize = 12,
            .bodyColor = Color::secondary,
            .bodyLineSpacing = 3,
            .quoteColor = Color::secondary,
            .quoteLineSpacing = 3,
            .showsRichLinkIcons = false,
            .listSpacing = 6,
            .listMarkerColumnWidth = 18,
            .listIndentPerLevel = 14,
            .listBulletSize = 12,
            .listNumberSize = 12,
            .listMarkerColor = Color::secondary,
            .quoteBar = {Color::primary, 0.28},
            .codeTextSize = 11.5,
            .codeLanguageLabelSize = 9};
}

// The result refers to a field of this style, so don't keep it from a temporary such as the direct
// result of of(). Levels 4 and deeper, and any number below 1, share headingOther.
const LauncherMarkdownFont& LauncherMarkdownStyle::headingFont(std::int64_t level) const {
    switch (level) {
    case 1:
        return headingLevel1;
    case 2:
        return headingLevel2;
    case 3:
        return headingLevel3;
    default:
        return headingOther;
    }
}

namespace LauncherMarkdownBlockMetrics {

std::optional<std::string> codeLanguageLabel(const std::optional<std::string>& language) {
    if (!language) {
        return std::nullopt;
    }
    // A hint of " swift " becomes "SWIFT"; one made of spaces alone gives no label.
    const auto label = nonEmptyTrimmed(*language);
    return label ? std::optional(text::uppercased(*label)) : std::nullopt;
}

LauncherMarkdownText codeDisplayContent(const LauncherMarkdownCodeBlock& code) {
    LauncherMarkdownText shown;
    const auto& runs = code.content.runs();
    for (std::size_t index = 0; index < runs.size(); ++index) {
        // A copy, because the stored code must keep its final line feed.
        auto text = runs[index].text;
        // Only the last run is shortened, and by one line feed at most: code ending in two still
        // shows one blank line, and line feeds that end earlier runs remain.
        if (index + 1 == runs.size() && text.ends_with('\n')) {
            text.pop_back();
        }
        shown.append(std::move(text), runs[index].attributes);
    }
    return shown;
}

std::string listMarkerText(const LauncherMarkdownListItem::Marker& marker) {
    // An ordinal of 3 gives "3.", and each unordered item gets the same bullet whatever its
    // indentation level.
    const auto* ordered = std::get_if<LauncherMarkdownListItem::Ordered>(&marker);
    return ordered == nullptr ? std::string("•") : std::to_string(ordered->ordinal) + ".";
}

// Rows can lack cells, so the lookup goes by column number instead of vector position. The pointer
// is valid only while the row's cells stay unchanged.
const LauncherMarkdownText* tableCellContent(const LauncherMarkdownTable::Row& row, std::int64_t columnIndex) {
    const auto cell = std::find_if(row.cells.begin(), row.cells.end(), [columnIndex](const auto& candidate) {
        return candidate.columnIndex == columnIndex;
    });
    return cell == row.cells.end() ? nullptr : &cell->content;
}

double tableRowBackgroundOpacity(const LauncherMarkdownTable::Row& row, std::size_t position) {
    // The header test comes first, so its tint doesn't depend on the position. Other rows get
    // 0.035 at position 2 and 0 at position 3.
    if (row.isHeader) {
        return tableHeaderOpacity;
    }
    return position % 2 == 0 ? tableStripeOpacity : 0;
}

double tableMinimumWidth(std::size_t columnCount) {
    // Three columns give 336. A table without columns counts as one and gives 112, so the width
    // never falls to zero.
    return tableColumnMinimumWidth * static_cast<double>(std::max<std::size_t>(columnCount, 1));
}

} // namespace LauncherMarkdownBlockMetrics
} // namespace kestrovane
