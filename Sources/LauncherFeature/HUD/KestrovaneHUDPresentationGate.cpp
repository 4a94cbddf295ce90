/*
 * Follows the launcher through hidden, visible and hiding, and hands a message back for display,
 * drops it or parks it in a single slot. The slot fills only during hiding and empties when the
 * launcher reappears or is gone.
 */
#include "LauncherFeature/HUD/KestrovaneHUDPresentationGate.hpp"

#include <utility>

namespace kestrovane {

std::optional<KestrovaneHUDPresentation> KestrovaneHUDPresentationGate::admit(KestrovaneHUDPresentation presentation) {
    switch (launcherPhase_) {
    case LauncherPhase::hidden:
        return presentation;
    case LauncherPhase::visible:
        return std::nullopt;
    case LauncherPhase::hiding:
        pendingPresentation_ = std::move(presentation);
        return std::nullopt;
    }
    return std::nullopt;
}

void KestrovaneHUDPresentationGate::launcherDidBecomeVisible() {
    launcherPhase_ = LauncherPhase::visible;
    pendingPresentation_.reset();
}

void KestrovaneHUDPresentationGate::launcherWillHide() {
    // Ignored from hidden: entering hiding there would park messages until a later
    // launcherDidHide.
    if (launcherPhase_ == LauncherPhase::visible) {
        launcherPhase_ = LauncherPhase::hiding;
    }
}

std::optional<KestrovaneHUDPresentation> KestrovaneHUDPresentationGate::launcherDidHide() {
    launcherPhase_ = LauncherPhase::hidden;
    return std::exchange(pendingPresentation_, std::nullopt);
}

} // namespace kestrovane
