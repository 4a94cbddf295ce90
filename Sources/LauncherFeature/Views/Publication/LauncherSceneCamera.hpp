#pragma once

namespace kestrovane {

class CameraModel;
class LauncherCameraInteractionCoordinator;

// The camera the scene shows while its destination is on top.
struct LauncherSceneCamera {
    CameraModel& model;
    const LauncherCameraInteractionCoordinator& coordinator;
};

} // namespace kestrovane
