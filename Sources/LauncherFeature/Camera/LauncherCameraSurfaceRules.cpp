/*
 * Derives from the camera's phase, feedback and capture revision which layers, message and flash
 * the surface shows.
 */
#include "LauncherFeature/Camera/LauncherCameraSurfaceRules.hpp"

namespace kestrovane::LauncherCameraSurfaceRules {

bool showsPreview(const CameraPhase& phase) {
    return phase.is<CameraPhase::OpeningShutter>() || phase.is<CameraPhase::Previewing>();
}

bool showsShutter(const CameraPhase& phase) {
    return phase.is<CameraPhase::OpeningShutter>();
}

std::optional<std::string> feedbackMessage(const std::optional<CameraFeedback>& feedback) {
    if (!feedback) {
        return std::nullopt;
    }
    switch (*feedback) {
    case CameraFeedback::photoCopied:
        return "Photo copied to clipboard";
    case CameraFeedback::photoCopyFailed:
        return "Could not copy the photo";
    case CameraFeedback::mirroringEnabled:
        return "Camera mirrored";
    case CameraFeedback::settingsUnavailable:
        return "This desktop has no camera settings Kestrovane can open; add your user to the video group instead.";
    case CameraFeedback::mirroringDisabled:
        // Shares the return after the switch, which gives the function a result on each path.
        break;
    }
    return "Camera not mirrored";
}

std::optional<Flash> flash(std::int64_t captureRevision) {
    // Revision 0 gives no flash; 1 and above give one with the default peak and fade. No earlier
    // revision is remembered here, so asking twice with 3 gives a flash twice.
    if (captureRevision <= 0) {
        return std::nullopt;
    }
    return Flash{};
}

} // namespace kestrovane::LauncherCameraSurfaceRules
