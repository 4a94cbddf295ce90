#pragma once

#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"

#include <optional>

namespace kestrovane {

// Keeps heads-up messages off the launcher panel: while the panel is up they are
// dropped, while it hides the newest one waits and is shown once it is gone.
class KestrovaneHUDPresentationGate {
public:
    enum class LauncherPhase { hidden, visible, hiding };

    // The presentation to show now, if the launcher allows it; a presentation
    // arriving while the launcher hides replaces any earlier waiting one.
    [[nodiscard]] std::optional<KestrovaneHUDPresentation> admit(KestrovaneHUDPresentation presentation);

    void launcherDidBecomeVisible();
    void launcherWillHide();
    // The waiting presentation, taken out of the gate.
    [[nodiscard]] std::optional<KestrovaneHUDPresentation> launcherDidHide();

    [[nodiscard]] LauncherPhase launcherPhase() const { return launcherPhase_; }
    [[nodiscard]] const std::optional<KestrovaneHUDPresentation>& pendingPresentation() const {
        return pendingPresentation_;
    }

private:
    LauncherPhase launcherPhase_ = LauncherPhase::hidden;
    std::optional<KestrovaneHUDPresentation> pendingPresentation_;
};

} // namespace kestrovane
