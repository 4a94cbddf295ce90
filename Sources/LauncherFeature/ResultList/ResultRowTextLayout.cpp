#include "LauncherFeature/ResultList/ResultRowTextLayout.hpp"

#include <algorithm>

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
    const double reserved = std::min(subtitleWidth, room * subtitleShare);
    const double title = std::min(titleWidth, std::max(room - spacing - reserved, 0.0));
    const double subtitle = std::min(subtitleWidth, room - title - spacing);
    if (subtitle < minimumSubtitleWidth) {
        return titleAlone;
    }
    return {.title = title, .subtitle = subtitle};
}

} // namespace kestrovane::ResultRowTextLayout
