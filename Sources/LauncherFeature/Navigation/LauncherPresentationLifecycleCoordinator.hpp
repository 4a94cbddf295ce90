#pragma once

#include <functional>

namespace kestrovane {

// Keeps the camera preview and what the panel shows in step with the panel: a
// presented camera starts again when the launcher is shown and stops when the
// panel hides, and `panelShown` hears each change.
class LauncherPresentationLifecycleCoordinator {
public:
    struct Camera {
        std::function<bool()> isCommandPresented;
        std::function<void()> activate;
        std::function<void()> deactivate;
    };

    explicit LauncherPresentationLifecycleCoordinator(
        Camera camera, std::function<void(bool shown)> panelShown = [](bool) {})
        : camera_(std::move(camera)), panelShown_(std::move(panelShown)) {}

    void present() {
        if (camera_.isCommandPresented()) {
            camera_.activate();
        }
        panelShown_(true);
    }
    void dismiss() {
        if (camera_.isCommandPresented()) {
            camera_.deactivate();
        }
        panelShown_(false);
    }

private:
    Camera camera_;
    std::function<void(bool shown)> panelShown_;
};

} // namespace kestrovane
