#pragma once

#include "KestrovaneComposition/Application/ApplicationClients.hpp"

#include <functional>

namespace kestrovane {

class LauncherPanelController;
class OnboardingWindowController;
class SettingsModel;
class SettingsWindowController;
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
// with its Clipboard History scope open; onboarding, the settings and the shortcut
// setup show `onboarding`'s and `settings`' windows and `shortcutSetup`'s panel; a
// settings pane is asked of `settingsModel` before the window shows.
[[nodiscard]] ApplicationWindowSurfaces live(LauncherPanelController& panel, OnboardingWindowController& onboarding,
                                             SettingsWindowController& settings, SettingsModel& settingsModel,
                                             ShortcutSetupWindowController& shortcutSetup);

} // namespace ApplicationWindowSurfacesFactory
} // namespace kestrovane
