#pragma once

namespace kestrovane {

// The widths the generic result row gives its title and subtitle on their one line.
struct ResultRowTextWidths {
    double title = 0;
    double subtitle = 0; // 0: the subtitle is not drawn

    bool operator==(const ResultRowTextWidths&) const = default;
};

namespace ResultRowTextLayout {

inline constexpr double spacing = 10;

// Both at their own widths while they fit in `available`. Otherwise the title keeps
// its width but leaves the subtitle up to a third of the line, and whichever is cut
// ends in "…"; a subtitle left with less than 28 points is not drawn.
[[nodiscard]] ResultRowTextWidths widths(double available, double titleWidth, double subtitleWidth);

} // namespace ResultRowTextLayout

} // namespace kestrovane
