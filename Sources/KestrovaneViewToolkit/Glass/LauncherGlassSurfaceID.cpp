/*
 * Builds an identifier for one event of a command: copy and 2 give tracking-timeline-copy-2.
 */
#include "KestrovaneViewToolkit/Glass/LauncherGlassSurfaceID.hpp"

namespace kestrovane {

std::string LauncherGlassSurfaceID::trackingTimeline(std::string_view commandId, int eventIndex) {
    std::string identifier = "tracking-timeline-";
    identifier.append(commandId).append("-").append(std::to_string(eventIndex));
    return identifier;
}

} // namespace kestrovane
