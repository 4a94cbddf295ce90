/*
 * Works out where the timeline scrolls when the selected event changes: scrollTarget picks what to
 * show and how to align it, and scrollOffset turns the target's measured position into a content
 * offset.
 */
#include "LauncherFeature/Tracking/LauncherTrackingSurface.hpp"

#include <algorithm>

namespace kestrovane::LauncherTrackingSurface {

std::optional<ScrollTarget> scrollTarget(const std::optional<std::string>& selectedEventScrollID,
                                         int selectedEventIndex) {
    if (!selectedEventScrollID) {
        return std::nullopt;
    }
    if (selectedEventIndex == 0) {
        return ScrollTarget{std::string(topAnchorID), ScrollTarget::Alignment::top};
    }
    return ScrollTarget{*selectedEventScrollID, ScrollTarget::Alignment::center};
}

double scrollOffset(ScrollTarget::Alignment alignment, double targetY, double targetHeight, double viewportHeight,
                    double contentHeight) {
    const double wanted =
        alignment == ScrollTarget::Alignment::top ? targetY : targetY + (targetHeight - viewportHeight) / 2;
    // The inner max keeps the upper bound from going negative when the content is shorter than the
    // view, as std::clamp needs ordered bounds.
    return std::clamp(wanted, 0.0, std::max(contentHeight - viewportHeight, 0.0));
}

} // namespace kestrovane::LauncherTrackingSurface
