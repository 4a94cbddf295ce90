#include "LauncherFeature/Tracking/LauncherTrackingSurface.hpp"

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

} // namespace kestrovane::LauncherTrackingSurface
