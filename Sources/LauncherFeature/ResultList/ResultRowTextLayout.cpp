/*
 * Shares the width of one row between title, subtitle and accessories. `line` first settles how
 * far the accessory texts must shrink, using `sharedCap` to turn their room into one common limit,
 * and then gives what is left to `widths`, which divides it between title and subtitle. All of it
 * is plain arithmetic on widths measured by the caller.
 */
#include "LauncherFeature/ResultList/ResultRowTextLayout.hpp"

#include <algorithm>
#include <numeric>

namespace kestrovane::ResultRowTextLayout {

ResultRowTextWidths widths(double available, double titleWidth, double subtitleWidth) {
    constexpr double subtitleShare = 1.0 / 3;
    constexpr double minimumSubtitleWidth = 28;
    const double room = std::max(available, 0.0);
    const ResultRowTextWidths titleAlone{.title = std::min(titleWidth, room)};
    if (subtitleWidth <= 0) {
        return titleAlone;
    }
    if (titleWidth + spacing + subtitleWidth <= room) {
        return {.title = titleWidth, .subtitle = subtitleWidth};
    }
    // In a room of 300, a title of 400 and a subtitle of 200 become 190 and 100. A title of 100
    // beside a subtitle of 250 stays whole, and the subtitle gets the remaining 190, more than its
    // third.
    const double reserved = std::min(subtitleWidth, room * subtitleShare);
    const double title = std::min(titleWidth, std::max(room - spacing - reserved, 0.0));
    const double subtitle = std::min(subtitleWidth, room - title - spacing);
    // Also drops a subtitle that is by itself narrower than the minimum once the two do not fit;
    // the title then gets the whole room.
    if (subtitle < minimumSubtitleWidth) {
        return titleAlone;
    }
    return {.title = title, .subtitle = subtitle};
}

double sharedCap(double room, const std::vector<double>& widths) {
    auto sorted = widths;
    std::ranges::sort(sorted);
    double used = 0; // by the texts narrower than the cap
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        const double left = static_cast<double>(sorted.size() - index);
        // Going from the shortest up, each text that fits an equal share leaves its unused part to
        // the rest. For 20, 50 and 60 in a room of 100 the share is 33.3, then 80 / 2 = 40, which
        // 50 exceeds, so the cap is 40 and the total 20 + 40 + 40 = 100.
        const double cap = (room - used) / left;
        if (sorted[index] > cap) {
            return std::max(cap, 0.0);
        }
        used += sorted[index];
    }
    return std::numeric_limits<double>::infinity();
}

ResultRowLineWidths line(double line, double titleWidth, double subtitleWidth,
                         const ResultRowAccessoryWidths& accessories) {
    const auto sum = [](const std::vector<double>& widths, double cap) {
        return std::accumulate(widths.begin(), widths.end(), 0.0,
                               [cap](double total, double width) { return total + std::min(width, cap); });
    };
    const double wholeTexts = titleWidth + (subtitleWidth > 0 ? spacing + subtitleWidth : 0);
    const double wholeAccessories = accessories.fixed + sum(accessories.texts, std::numeric_limits<double>::infinity());
    const double leastAccessories = accessories.fixed + sum(accessories.texts, minimumAccessoryTextWidth);
    // The texts are offered their full width first, but the accessories keep at least their floor.
    // On a line of 400 with texts of 200 and 100, fixed parts of 20 and accessory texts of 90 and
    // 50, only 78 would remain; the floor of 100 holds, the cap is 40, and title and subtitle
    // share 288 as 182 and 96.
    const double accessoryRoom = std::clamp(line - accessoryGap - wholeTexts, leastAccessories, wholeAccessories);
    const double cap = sharedCap(accessoryRoom - accessories.fixed, accessories.texts);
    const double accessoryWidth = accessories.fixed + sum(accessories.texts, cap);
    // The gap is taken off even when there are no accessories. A negative result on a very narrow
    // line is raised to 0 by `widths`.
    const double textsRoom = line - accessoryGap - accessoryWidth;
    return {.texts = widths(textsRoom, titleWidth, subtitleWidth), .accessoryTextCap = cap};
}

} // namespace kestrovane::ResultRowTextLayout
