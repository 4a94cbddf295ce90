#pragma once

#include "LauncherFeature/HUD/KestrovaneHUDScreens.hpp"

namespace kestrovane {

// The desktop's screens as Qt lists them.
[[nodiscard]] KestrovaneHUDScreens liveHUDScreens();

} // namespace kestrovane
