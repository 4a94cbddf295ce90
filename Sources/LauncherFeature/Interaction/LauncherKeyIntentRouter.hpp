#pragma once

#include "LauncherFeature/Interaction/LauncherKeyIntent.hpp"
#include "LauncherFeature/Interaction/LauncherKeyIntentRoute.hpp"

namespace kestrovane {

// Which surfaces are showing at the moment a key is routed. The flags need not
// exclude one another; routing is defined for every combination.
struct LauncherKeyIntentRoutingSnapshot {
    bool hasDetailDocument = false;
    bool canHandleMediaKeyEvent = false;
    bool isActionPaletteVisible = false;
    bool isSystemMenuVisible = false;
    bool hasAuthDocument = false;
    bool hasFormDocument = false;
    bool hasOpenedTrackingCommand = false;
    bool hasCommandScope = false;
    bool hasCamera = false;

    bool operator==(const LauncherKeyIntentRoutingSnapshot&) const = default;
};

// All precedence between the launcher's surfaces lives here: the camera preview
// first, then a detail document, then the general table. Pure; no effects.
struct LauncherKeyIntentRouter {
    [[nodiscard]] static LauncherKeyIntentRoute route(const LauncherKeyIntent& intent,
                                                      const LauncherKeyIntentRoutingSnapshot& snapshot);
};

} // namespace kestrovane
