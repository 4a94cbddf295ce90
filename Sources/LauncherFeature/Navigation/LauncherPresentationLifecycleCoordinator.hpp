#pragma once

#include <functional>

namespace kestrovane {

// Keeps the camera preview in step with the panel: a presented camera starts
// again when the launcher is shown and stops when the panel hides.
class LauncherPresentationLifecycleCoordinator {
public:
    struct Camera {
        std::function<bool()> isCommandPresented;
        std::function<void()> activate;
        std::function<void()> deactivate;
    };

    explicit LauncherPresentationLifecycleCoordinator(Camera camera) : camera_(std::move(camera)) {}

    void present() {
        if (camera_.isCommandPresented()) {
            camera_.activate();
        }
    }
    void dismiss() {
        if (camera_.isCommandPresented()) {
            camera_.deactivate();
        }
    }

private:
    Camera camera_;
};

} // namespace kestrovane
