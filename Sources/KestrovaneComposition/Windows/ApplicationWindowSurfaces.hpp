#pragma once

#include "KestrovaneComposition/Application/ApplicationClients.hpp"

#include <functional>
#include <string>

namespace kestrovane {

class LauncherPanelController;
class OnboardingWindowController;
class ShortcutSetupWindowController;

// The one way the shell opens and closes its windows: the entries the application
// coordinator uses, and the shortcut setup's close, which only the services' stop uses.
struct ApplicationWindowSurfaces {
    ApplicationSurfaceClient client;
    std::function<void()> closeShortcutSetup;
};

namespace ApplicationWindowSurfacesFactory {

// The launcher entries drive `panel`: a hidden launcher shows with the request, a
// visible one hides when activated again; the clipboard history shows the panel
// with its Clipboard History scope open; onboarding shows `onboarding`'s window and
// the shortcut setup `shortcutSetup`'s panel. Settings does not exist in this build:
// asking for it calls `reportUnavailableWindow` with its name.
[[nodiscard]] ApplicationWindowSurfaces live(LauncherPanelController& panel, OnboardingWindowController& onboarding,
                                             ShortcutSetupWindowController& shortcutSetup,
                                             std::function<void(const std::string& window)> reportUnavailableWindow);

} // namespace ApplicationWindowSurfacesFactory
} // namespace kestrovane
