#pragma once

#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"

namespace kestrovane {

// The heads-up for a link that named nothing: a warning with what was not found as
// its title and what opens below it.
[[nodiscard]] KestrovaneHUDPresentation deepLinkNotFoundHeadsUp(const DeepLinkNotFound& missing);

} // namespace kestrovane
