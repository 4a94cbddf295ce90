#pragma once

#include "KestrovaneComposition/Application/ApplicationClients.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationRequest.hpp"

#include <functional>

namespace kestrovane {

class LauncherPanelController;

// The one way the shell opens and closes its windows.
struct ApplicationWindowSurfaces {
    std::function<void()> showLauncher;
    std::function<void()> showLauncherHome;
    // Hides a visible launcher, else shows it with the request.
    std::function<void(const LauncherPresentationRequest&)> activateLauncher;
    std::function<void(std::function<void()> completion)> hideLauncher;
    // The launcher opened on its clipboard history.
    std::function<void()> showClipboardHistory;
    std::function<void()> showSettings;
    std::function<void()> showOnboarding;
    std::function<void()> showShortcutSetup;
    std::function<void()> closeShortcutSetup;

    // The first eight, as the application coordinator uses them.
    [[nodiscard]] ApplicationSurfaceClient surfaceClient() const;
};

namespace ApplicationWindowSurfacesFactory {

// The launcher entries drive `panel`. Settings, onboarding and shortcut setup have
// no windows in this build: asking for one calls `reportUnavailableWindow` with
// its name, and closing the shortcut setup does nothing.
[[nodiscard]] ApplicationWindowSurfaces live(LauncherPanelController& panel,
                                             std::function<void(const std::string& window)> reportUnavailableWindow);

} // namespace ApplicationWindowSurfacesFactory
} // namespace kestrovane
