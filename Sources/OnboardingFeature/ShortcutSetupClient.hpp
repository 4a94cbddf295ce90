#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "OnboardingFeature/ShortcutSetupValues.hpp"

#include <functional>

namespace kestrovane {

// What asking the desktop to run the launcher on Ctrl+Space came to.
struct DesktopShortcutBinding {
    enum class Outcome { bound, heldElsewhere, failed };
    Outcome outcome = Outcome::failed;
    ShortcutReservation holder = ShortcutReservation::none; // who holds the keys: heldElsewhere only
};

// Everything the shortcut setup reaches outside itself. Handlers and completions run
// on the main thread; every observation answers the closure that ends it.
struct ShortcutSetupClient {
    using Cancel = std::function<void()>;
    using InspectionCompletion = OnceCallable<void(ShortcutHolding)>;

    // Who holds Ctrl+Space now; nothing is delivered once the token is cancelled.
    std::function<void(CancellationToken, InspectionCompletion)> inspectSystemShortcut;
    // Registers the launcher's Ctrl+Space; true on success.
    std::function<bool()> registerLauncherShortcut;
    // Where the desktop itself runs the launcher on Ctrl+Space (GNOME on Wayland): makes
    // that shortcut of the desktop. Unset where the key is taken by the launcher alone.
    std::function<DesktopShortcutBinding()> bindShortcutOnDesktop;
    // Each press of the launcher's hot key.
    std::function<Cancel(std::function<void()>)> observeLauncherActivation;
    // Each time the application becomes active.
    std::function<Cancel(std::function<void()>)> observeReturnToApp;
    // Opens the desktop's keyboard settings; false when none could be opened.
    std::function<bool()> openKeyboardSettings;
    // Whether the guidance can read the desktop's Settings.
    std::function<bool()> guidancePermissionGranted;
    // Switches accessibility on, else opens the settings where it is switched on;
    // false when it could do neither.
    std::function<bool()> requestGuidancePermission;
    // Follows the desktop's Settings and reports what they show until cancelled.
    std::function<Cancel(std::function<void(const ShortcutSettingsGuidance&)>)> observeSettingsGuidance;
    // Confetti across the displays.
    std::function<void()> celebrateActivation;
    // Whether the guidance reads the desktop's Settings and points into them; where it
    // cannot, it only watches who holds the key.
    bool guidesInDesktopSettings = true;
    // Whether the desktop has keyboard settings to open at all: a bare window manager
    // (Openbox) has none, and the setup then never points at them.
    bool hasKeyboardSettings = true;
};

} // namespace kestrovane
