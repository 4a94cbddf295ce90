#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownBlock.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace kestrovane {

// Where markdown is shown: the detail panel's documents, and two looks kept for
// assistant replies and work narratives.
enum class LauncherMarkdownAppearance { document, assistant, workNarrative };

enum class LauncherMarkdownColor { primary, secondary, tertiary, accent };
enum class LauncherMarkdownFontWeight { regular, medium, semibold, bold };

struct LauncherMarkdownFont {
    double size = 14;
    LauncherMarkdownFontWeight weight = LauncherMarkdownFontWeight::regular;
    bool operator==(const LauncherMarkdownFont&) const = default;
};

struct LauncherMarkdownFill {
    LauncherMarkdownColor color = LauncherMarkdownColor::primary;
    double opacity = 1;
    bool operator==(const LauncherMarkdownFill&) const = default;
};

// Sizes, colours and spacings of the block views for one appearance.
struct LauncherMarkdownStyle {
    LauncherMarkdownFont headingLevel1;
    LauncherMarkdownFont headingLevel2;
    LauncherMarkdownFont headingLevel3;
    LauncherMarkdownFont headingOther;
    LauncherMarkdownColor headingColor;
    double headingLineSpacing;
    double bodySize;
    LauncherMarkdownColor bodyColor;
    double bodyLineSpacing;
    LauncherMarkdownColor quoteColor;
    double quoteLineSpacing;
    bool showsRichLinkIcons;
    double listSpacing;
    double listMarkerColumnWidth;
    double listIndentPerLevel;
    double listBulletSize;
    double listNumberSize;
    LauncherMarkdownColor listMarkerColor;
    LauncherMarkdownFill quoteBar;
    double codeTextSize;
    double codeLanguageLabelSize;

    [[nodiscard]] static LauncherMarkdownStyle of(LauncherMarkdownAppearance appearance);
    [[nodiscard]] const LauncherMarkdownFont& headingFont(std::int64_t level) const;

    bool operator==(const LauncherMarkdownStyle&) const = default;
};

// The values every appearance shares.
namespace LauncherMarkdownBlockMetrics {

inline constexpr double dividerOverlayOpacity = 0.16;
inline constexpr double quoteSpacing = 11;
inline constexpr double quoteParagraphSpacing = 9;
inline constexpr double quoteBarWidth = 3;
inline constexpr double codePadding = 12;
inline constexpr double codeSpacing = 7;
inline constexpr double codeCornerRadius = 8;
inline constexpr double codeBackgroundOpacity = 0.11;
inline constexpr double codeLineSpacing = 3;
inline constexpr double tableCellFontSize = 12.5;
inline constexpr double tableCellMinimumWidth = 96;
inline constexpr double tableColumnMinimumWidth = 112;
inline constexpr double tableHeaderOpacity = 0.10;
inline constexpr double tableStripeOpacity = 0.035;
inline constexpr double tableBorderOpacity = 0.12;
inline constexpr double tableSeparatorOpacity = 0.08;

// The fence's language as the code block's label: trimmed and upper-cased, none
// when blank.
[[nodiscard]] std::optional<std::string> codeLanguageLabel(const std::optional<std::string>& language);

// The code as drawn: without the line feed that ends a fenced block's last line.
[[nodiscard]] LauncherMarkdownText codeDisplayContent(const LauncherMarkdownCodeBlock& code);

// "•", or the stored ordinal followed by a full stop.
[[nodiscard]] std::string listMarkerText(const LauncherMarkdownListItem::Marker& marker);

// The first cell of `row` in column `columnIndex`; none draws an empty cell.
[[nodiscard]] const LauncherMarkdownText* tableCellContent(const LauncherMarkdownTable::Row& row,
                                                           std::int64_t columnIndex);

// The row's background opacity: the header's tint, or stripes on even positions.
[[nodiscard]] double tableRowBackgroundOpacity(const LauncherMarkdownTable::Row& row, std::size_t position);

[[nodiscard]] double tableMinimumWidth(std::size_t columnCount);

} // namespace LauncherMarkdownBlockMetrics
} // namespace kestrovane
