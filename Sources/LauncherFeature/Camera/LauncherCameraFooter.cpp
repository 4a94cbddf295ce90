/*
 * Decides what the camera footer shows from the camera's phase, the number of actions and the
 * palette's visibility.
 */
#include "LauncherFeature/Camera/LauncherCameraFooter.hpp"

namespace kestrovane::LauncherCameraFooter {

Trailing trailing(const CameraPhase& phase, std::size_t actionCount, bool isPaletteVisible) {
    using Kind = Trailing::Kind;
    if (isPaletteVisible) {
        return {.kind = Kind::palette};
    }
    // Actions win over progress, so a progress pill needs a phase that offers none.
    if (actionCount > 0) {
        return {.kind = Kind::actionButtons, .showsActionsButton = actionCount >= 2};
    }
    if (phase.is<CameraPhase::OpeningShutter>()) {
        return {.kind = Kind::progress, .progressText = "Opening Camera"};
    }
    if (phase.is<CameraPhase::RequestingPermission>()) {
        return {.kind = Kind::progress, .progressText = "Requesting Access"};
    }
    return {};
}

std::string title(const std::optional<std::string>& commandTitle) {
    return commandTitle.value_or("Open Camera");
}

// A panel of 800 by 500 gives 776 by 420.
SceneSize paletteMaximumSize(const SceneSize& panel) {
    return {panel.width - 24, panel.height - 80};
}

} // namespace kestrovane::LauncherCameraFooter
