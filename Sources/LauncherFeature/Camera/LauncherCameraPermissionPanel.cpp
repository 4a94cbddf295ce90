/*
 * Chooses the panel's texts and flags by visiting the phase's variant, with one lambda for each
 * phase that has wording of its own and a generic one for the rest.
 */
#include "LauncherFeature/Camera/LauncherCameraPermissionPanel.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"

namespace kestrovane {
namespace {

constexpr const char* cameraInUseHelp = "Check that the camera is connected and not in use by another application.";
constexpr const char* revocationHelp = "You can revoke this access in the desktop's Settings whenever you want.";

} // namespace

LauncherCameraPermissionPanel LauncherCameraPermissionPanel::forPhase(const CameraPhase& phase) {
    using Phase = CameraPhase;
    return std::visit(
        Overloaded{
            [](const Phase::Unavailable& unavailable) -> LauncherCameraPermissionPanel {
                switch (unavailable.failure) {
                case CameraFailure::noCameraAvailable:
                    return {"No camera is available on this computer.", "Connect a camera, then try again."};
                case CameraFailure::previewStopped:
                    return {"The camera preview stopped unexpectedly.", cameraInUseHelp};
                case CameraFailure::previewUnavailable:
                    // Leaves the switch for the general message below, which also serves a value
                    // outside the enumerators. With no default case, a compiler can warn when a
                    // failure is added.
                    break;
                }
                return {"Kestrovane could not open the camera preview.", cameraInUseHelp};
            },
            [](const Phase::PermissionRequired&) -> LauncherCameraPermissionPanel {
                return {"Kestrovane needs access to your camera in order to preview it.", revocationHelp};
            },
            [](const Phase::RequestingPermission&) -> LauncherCameraPermissionPanel {
                // The two flags are `showsBadge` and `showsProgress`: this is the one phase that
                // drops the badge and shows the spinner.
                return {"Waiting for camera permission\u2026", revocationHelp, false, true};
            },
            [](const Phase::PermissionDenied&) -> LauncherCameraPermissionPanel {
                return {"Camera access is turned off for Kestrovane.",
                        "Give your user access to the camera (the video group), then return to Kestrovane."};
            },
            [](const Phase::PermissionRestricted&) -> LauncherCameraPermissionPanel {
                return {"Camera access is restricted on this computer.",
                        "This restriction may be managed by your organization."};
            },
            [](const auto&) -> LauncherCameraPermissionPanel {
                // Overload resolution picks this only when no lambda above names the type, as for
                // `OpeningShutter` and `Previewing`. A phase added later lands here without a
                // compile error.
                return {"Opening camera\u2026", ""};
            },
        },
        phase.value);
}

} // namespace kestrovane
