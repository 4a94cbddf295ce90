#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <vector>

namespace kestrovane {

class CameraModel;
class LauncherDestinationSession;
struct LauncherCameraInteraction;

// The launcher's side of the camera preview: the camera's actions for its phase,
// the camera actions performed on the model, and the model started and stopped as
// the camera destination comes and goes. Holds no state of its own. Main thread only.
class LauncherCameraInteractionCoordinator {
public:
    LauncherCameraInteractionCoordinator(CameraModel& model, LauncherDestinationSession& destinations);

    // The footer's buttons, the palette's rows and Return's action, the primary one first;
    // empty while the camera is busy or restricted.
    [[nodiscard]] std::vector<LauncherAction> actions() const;
    [[nodiscard]] std::optional<LauncherAction> primaryAction() const;

    // True when `action` was a camera action and was performed here; opening the
    // camera needs the command it is opened for.
    bool perform(const CommandAction& action, const std::optional<LauncherCommand>& command);

    [[nodiscard]] bool isCommandPresented() const;
    void reactivateIfPresented();
    void deactivate();
    void close(bool clearsFooterContext);

    // The launcher interaction's view of this coordinator.
    [[nodiscard]] LauncherCameraInteraction interaction();

private:
    CameraModel& model_;
    LauncherDestinationSession& destinations_;
};

} // namespace kestrovane
