#pragma once

#include <limits>
#include <vector>

namespace kestrovane {

// The widths the generic result row gives its title and subtitle on their one line.
struct ResultRowTextWidths {
    double title = 0;
    double subtitle = 0; // 0: the subtitle is not drawn

    bool operator==(const ResultRowTextWidths&) const = default;
};

// The whole line of a generic row: the texts, then the accessories, whose texts are
// each at most `accessoryTextCap` wide (ending in "…" where cut).
struct ResultRowLineWidths {
    ResultRowTextWidths texts;
    double accessoryTextCap = std::numeric_limits<double>::infinity();

    bool operator==(const ResultRowLineWidths&) const = default;
};

// The accessories' parts: what cannot shrink (icons, symbols, badges, spacing) and the
// whole width of each of their texts.
struct ResultRowAccessoryWidths {
    double fixed = 0;
    std::vector<double> texts;
};

namespace ResultRowTextLayout {

inline constexpr double spacing = 10;
// The least room kept between the texts and the accessories.
inline constexpr double accessoryGap = 12;
// An accessory text giving way keeps this much (a time stays whole).
inline constexpr double minimumAccessoryTextWidth = 40;

// Both at their own widths while they fit in `available`. Otherwise the title keeps
// its width but leaves the subtitle up to a third of the line, and whichever is cut
// ends in "…"; a subtitle left with less than 28 points is not drawn.
[[nodiscard]] ResultRowTextWidths widths(double available, double titleWidth, double subtitleWidth);

// Texts, the gap and the accessories on a `line` wide row. While all does not fit, the accessories'
// texts give way to the title and subtitle first, the longest cut first, each down to
// 40 points; what is still too long is shared as `widths` says.
[[nodiscard]] ResultRowLineWidths line(double line, double titleWidth, double subtitleWidth,
                                       const ResultRowAccessoryWidths& accessories);

// The largest cap that fits texts of `widths`, each cut to it, into `room`; infinite
// when they fit whole.
[[nodiscard]] double sharedCap(double room, const std::vector<double>& widths);

} // namespace ResultRowTextLayout

} // namespace kestrovane
