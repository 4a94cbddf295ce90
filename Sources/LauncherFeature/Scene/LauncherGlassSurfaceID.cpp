/*
 * Builds a timeline row's id from its command and position, such as "tracking-timeline-abc-2" for
 * index 2 of command "abc".
 */
#include "LauncherFeature/Scene/LauncherGlassSurfaceID.hpp"

namespace kestrovane::LauncherGlassSurfaceID {

std::string trackingTimeline(std::string_view commandID, int eventIndex) {
    return "tracking-timeline-" + std::string(commandID) + "-" + std::to_string(eventIndex);
}

} // namespace kestrovane::LauncherGlassSurfaceID
