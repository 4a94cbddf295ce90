#pragma once

#include "OnboardingFeature/ShortcutSetupClient.hpp"
#include "Platform/Setup/Onboarding/ShortcutHolderLookup.hpp"
#include "Platform/Setup/Onboarding/ShortcutSettingsCalloutController.hpp"
#include "Platform/Setup/Onboarding/ShortcutSettingsGuidanceController.hpp"

#include <memory>

namespace kestrovane {

class AccessibilityWorker;
class ApplicationActivationCoordinator;
class ConfettiPresentationService;
class GlobalShortcutCoordinator;
class ShortcutSettingsLiveReading;
class ShortcutSetupWindowController;
class WorkerPool;
class X11HotKeyGrabber;

// What the shortcut setup's client is made of.
struct ShortcutSetupParts {
    ShortcutHolderLookup& inspector;
    ShortcutSettingsGuidanceController& guidance;
    GlobalShortcutCoordinator& shortcuts;
    ConfettiPresentationService& confetti;
    // Whether the desktop's Settings are read through the accessibility bus, which then
    // must be switched on.
    bool readsDesktopSettings = false;
};

// The setup's client: the inspector, the launcher hot key of `shortcuts` (registered
// only while they run), its presses, the return to the application, the desktop's
// keyboard settings, the guidance loop and the confetti.
[[nodiscard]] ShortcutSetupClient makeShortcutSetupClient(const ShortcutSetupParts& parts);

// The setup's panel over the shell's QML engine.
[[nodiscard]] std::unique_ptr<ShortcutSetupWindowController>
makeShortcutSetupWindowController(ShortcutSetupClient client, ShortcutSettingsGuidanceController& guidance,
                                  ApplicationActivationCoordinator& activation);

// The shortcut setup's objects for the life of the process: who holds Ctrl+Space, the
// reader of GNOME Settings or KDE System Settings where one of them is the desktop
// (XDG_CURRENT_DESKTOP), the arrow, the guidance loop and the panel. Elsewhere a look is
// the inspector's alone and no arrow is drawn.
class ShortcutSetupAssembly {
public:
    struct Inputs {
        std::shared_ptr<X11HotKeyGrabber> grabber;
        WorkerPool& pool;
        MainExecutor& main;
        AccessibilityWorker& accessibility;
        GlobalShortcutCoordinator& shortcuts;
        ConfettiPresentationService& confetti;
        ApplicationActivationCoordinator& activation;
    };

    explicit ShortcutSetupAssembly(Inputs inputs);
    ~ShortcutSetupAssembly();
    ShortcutSetupAssembly(const ShortcutSetupAssembly&) = delete;
    ShortcutSetupAssembly& operator=(const ShortcutSetupAssembly&) = delete;

    [[nodiscard]] ShortcutSetupWindowController& window() { return *window_; }

private:
    ShortcutHolderLookup inspector_;
    ShortcutSettingsCalloutController callout_;
    std::unique_ptr<ShortcutSettingsLiveReading> reader_;
    ShortcutSettingsGuidanceController guidance_;
    std::unique_ptr<ShortcutSetupWindowController> window_;
};

} // namespace kestrovane
