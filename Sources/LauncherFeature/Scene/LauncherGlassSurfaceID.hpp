#pragma once

#include <string>
#include <string_view>

namespace kestrovane::LauncherGlassSurfaceID {

// A timeline row's identity: it survives a refresh while its command and position
// stay, so scrolling to the selected event does too.
[[nodiscard]] std::string trackingTimeline(std::string_view commandID, int eventIndex);

} // namespace kestrovane::LauncherGlassSurfaceID
