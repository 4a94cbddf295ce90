/*
 * Connects the launcher's actions to the camera model and to the navigation that shows the camera.
 * `actions` translates the model's phase into buttons, and `perform` takes the command action of a
 * chosen one and calls the matching model method. Phase and destination are read afresh at each
 * call, so a list of actions fetched earlier may no longer fit the phase.
 */
#include "LauncherFeature/Camera/LauncherCameraInteractionCoordinator.hpp"

#include "CameraFeature/CameraModel.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionNeighbours.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

#include <string>

namespace kestrovane {
namespace {

LauncherAction cameraAction(std::string id, std::string title, std::string systemImage,
                            LauncherKeyboardShortcut shortcut, CommandAction commandAction) {
    return {.id = std::move(id),
            .title = std::move(title),
            .systemImage = std::move(systemImage),
            .shortcut = shortcut,
            .commandAction = std::move(commandAction)};
}

} // namespace

LauncherCameraInteractionCoordinator::LauncherCameraInteractionCoordinator(CameraModel& model,
                                                                           LauncherDestinationSession& destinations)
    : model_(model), destinations_(destinations) {}

std::vector<LauncherAction> LauncherCameraInteractionCoordinator::actions() const {
    const auto& phase = model_.phase();
    if (phase.is<CameraPhase::Unavailable>()) {
        // Retrying reuses `OpenCamera`, so `perform` needs the command here as well; without one
        // it returns false.
        return {
            cameraAction("camera:retry", "Retry Camera", "arrow.clockwise", {"Return"}, {CommandAction::OpenCamera{}})};
    }
    if (phase.is<CameraPhase::PermissionRequired>()) {
        return {cameraAction("camera:request-permission", "Request Permission", "video.badge.plus", {"Return"},
                             {CommandAction::RequestCameraPermission{}})};
    }
    if (phase.is<CameraPhase::PermissionDenied>()) {
        return {cameraAction("camera:open-settings", "Open Camera Settings", "gearshape.fill", {"Return"},
                             {CommandAction::OpenCameraSettings{}})};
    }
    if (phase.is<CameraPhase::Previewing>()) {
        // The photo comes first because `primaryAction` takes the front entry. The mirroring title
        // names what pressing it will do, so it depends on the current setting.
        return {cameraAction("camera:take-photo", "Take Photo", "camera.fill", {"Return"},
                             {CommandAction::TakeCameraPhoto{}}),
                cameraAction("camera:toggle-mirroring", model_.isMirrored() ? "Disable Mirroring" : "Mirror Camera",
                             "arrow.left.and.right.righttriangle.left.righttriangle.right", {"Cmd Shift M"},
                             {CommandAction::ToggleCameraMirroring{}})};
    }
    return {};
}

std::optional<LauncherAction> LauncherCameraInteractionCoordinator::primaryAction() const {
    auto all = actions();
    if (all.empty()) {
        return std::nullopt;
    }
    // Moving out is fine because `all` is this call's own copy.
    return std::move(all.front());
}

bool LauncherCameraInteractionCoordinator::perform(const CommandAction& action,
                                                   const std::optional<LauncherCommand>& command) {
    if (action.is<CommandAction::OpenCamera>()) {
        // Checked before anything is touched, so a refused opening leaves both the destination and
        // the model as they were.
        if (!command) {
            return false;
        }
        destinations_.showCamera(*command);
        model_.activate();
        return true;
    }
    if (action.is<CommandAction::RequestCameraPermission>()) {
        model_.requestPermission();
        return true;
    }
    if (action.is<CommandAction::OpenCameraSettings>()) {
        model_.openSystemSettings();
        return true;
    }
    if (action.is<CommandAction::TakeCameraPhoto>()) {
        model_.takePhoto();
        return true;
    }
    if (action.is<CommandAction::ToggleCameraMirroring>()) {
        model_.toggleMirroring();
        return true;
    }
    // False tells the caller that nothing was done here.
    return false;
}

bool LauncherCameraInteractionCoordinator::isCommandPresented() const {
    return destinations_.state().cameraCommand().has_value();
}

// The check keeps the camera from being started when no camera command is presented.
void LauncherCameraInteractionCoordinator::reactivateIfPresented() {
    if (isCommandPresented()) {
        model_.activate();
    }
}

void LauncherCameraInteractionCoordinator::deactivate() {
    model_.deactivate();
}

// Unlike `deactivate`, this also leaves the destination; the model is stopped first, while the
// destination is still in place.
void LauncherCameraInteractionCoordinator::close(bool clearsFooterContext) {
    model_.deactivate();
    destinations_.closeCamera(clearsFooterContext);
}

// The callbacks capture `this`, so the coordinator must outlive the returned value and stay at its
// address. `activate` goes straight to the model and, unlike `reactivateIfPresented`, does not ask
// whether a command is presented.
LauncherCameraInteraction LauncherCameraInteractionCoordinator::interaction() {
    return {
        .isCommandPresented = [this] { return isCommandPresented(); },
        .actions = [this] { return actions(); },
        .perform = [this](const CommandAction& action,
                          const std::optional<LauncherCommand>& command) { return perform(action, command); },
        .activate = [this] { model_.activate(); },
        .deactivate = [this] { deactivate(); },
    };
}

} // namespace kestrovane
