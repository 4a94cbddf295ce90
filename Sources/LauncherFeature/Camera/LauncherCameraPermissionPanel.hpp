#pragma once

#include "CameraFeature/CameraValues.hpp"

#include <string>

namespace kestrovane {

// What the camera surface says in place of a preview: why there is none and what
// the user can do about it.
struct LauncherCameraPermissionPanel {
    std::string title;
    std::string help;
    // The crossed-out camera over the tile: everywhere but while access is being asked.
    bool showsBadge = true;
    // A spinner below the texts while access is being asked.
    bool showsProgress = false;

    bool operator==(const LauncherCameraPermissionPanel&) const = default;

    [[nodiscard]] static LauncherCameraPermissionPanel forPhase(const CameraPhase& phase);
};

} // namespace kestrovane
