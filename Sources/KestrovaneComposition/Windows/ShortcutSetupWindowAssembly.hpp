#pragma once

#include "OnboardingFeature/ShortcutSetupClient.hpp"

#include <memory>

namespace kestrovane {

class ApplicationActivationCoordinator;
class ConfettiPresentationService;
class GlobalShortcutCoordinator;
class ShortcutSettingsGuidanceController;
class ShortcutSetupWindowController;
class ShortcutHolderInspector;

// What the shortcut setup's client is made of.
struct ShortcutSetupParts {
    ShortcutHolderInspector& inspector;
    ShortcutSettingsGuidanceController& guidance;
    GlobalShortcutCoordinator& shortcuts;
    ConfettiPresentationService& confetti;
};

// The setup's client: the inspector, the launcher hot key of `shortcuts` (registered
// only while they run), its presses, the return to the application, the desktop's
// keyboard settings, the guidance loop and the confetti. No reader of the desktop's
// Settings exists, so the guidance needs no permission.
[[nodiscard]] ShortcutSetupClient makeShortcutSetupClient(const ShortcutSetupParts& parts);

// The setup's panel over the shell's QML engine.
[[nodiscard]] std::unique_ptr<ShortcutSetupWindowController>
makeShortcutSetupWindowController(ShortcutSetupClient client, ShortcutSettingsGuidanceController& guidance,
                                  ApplicationActivationCoordinator& activation);

} // namespace kestrovane
