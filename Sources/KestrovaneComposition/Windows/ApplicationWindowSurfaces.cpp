/*
 * Binds the application's window actions to the controllers that carry them out. The callables
 * capture the panel, the windows and the settings model by reference and touch them only when
 * called, so all of these must outlive the returned record and its copies.
 */
#include "KestrovaneComposition/Windows/ApplicationWindowSurfaces.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "Platform/Setup/Onboarding/OnboardingWindowController.hpp"
#include "Platform/Setup/Onboarding/ShortcutSetupWindowController.hpp"
#include "Platform/Setup/Settings/SettingsWindowController.hpp"
#include "Platform/Shell/Panel/LauncherPanelController.hpp"
#include "SettingsFeature/SettingsModel.hpp"

namespace kestrovane {

ApplicationWindowSurfaces ApplicationWindowSurfacesFactory::live(LauncherPanelController& panel,
                                                                 OnboardingWindowController& onboarding,
                                                                 SettingsWindowController& settings,
                                                                 SettingsModel& settingsModel,
                                                                 ShortcutSetupWindowController& shortcutSetup) {
    // Designated initialisers must follow the order in which the members are declared, so a new
    // action goes in at the place its record gives it.
    return {
        .client = {
            .showLauncher = [&panel] { panel.show(LauncherPresentationRequest::Standard{}); },
            .showLauncherHome = [&panel] { panel.show(LauncherPresentationRequest::Home{}); },
            .activateLauncher = [&panel](const LauncherPresentationRequest& request) { panel.toggle(request); },
            .hideLauncher = [&panel](OnceCallable<void()> completion) { panel.hide(std::move(completion)); },
            .showClipboardHistory =
                [&panel] {
                    // The request is the same as for showLauncher; only the second argument makes
                    // the panel open on the history.
                    panel.show(LauncherPresentationRequest::Standard{}, LauncherPanelOpening::clipboardHistory);
                },
            .showSettings = [&settings] { settings.show(); },
            .showSettingsPane =
                [&settings, &settingsModel](SettingsPane pane) {
                    // The page comes first: in the other order the window could appear on its
                    // former page and then change before the user's eyes.
                    settingsModel.requestPage(pane);
                    settings.show();
                },
            .showOnboarding = [&onboarding] { onboarding.show(); },
            .showShortcutSetup = [&shortcutSetup] { shortcutSetup.show(); },
        },
        .closeShortcutSetup = [&shortcutSetup] { shortcutSetup.close(); },
    };
}

} // namespace kestrovane
