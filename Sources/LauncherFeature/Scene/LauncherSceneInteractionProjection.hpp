#pragma once

#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherViewKeyRouter.hpp"

namespace kestrovane {

// Joins a snapshot, its presentation projection and the scene state into what the
// key router decides with. Lives for one update, like the projection.
struct LauncherSceneInteractionProjection {
    const LauncherSceneSnapshot& snapshot;
    const LauncherScenePresentationProjection& presentation;
    const LauncherSceneState& state;

    [[nodiscard]] LauncherViewKeyRouter::Snapshot keyRoutingSnapshot() const;
};

} // namespace kestrovane
