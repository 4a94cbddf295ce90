#pragma once

#include "LauncherFeature/HUD/KestrovaneHUDService.hpp"

namespace kestrovane {

struct KestrovaneIconClient;

// A Qt Quick window, the desktop's fonts, reduce-motion setting and screens,
// sounds from the program's resources and announcements through accessibility.
[[nodiscard]] KestrovaneHUDEnvironment liveHUDEnvironment(KestrovaneIconClient iconClient);

} // namespace kestrovane
