#include "KestrovaneComposition/Windows/ApplicationWindowSurfaces.hpp"

#include "KestrovaneShared/OnceCallable.hpp"
#include "Platform/Onboarding/OnboardingWindowController.hpp"
#include "Platform/Onboarding/ShortcutSetupWindowController.hpp"
#include "Platform/Panel/LauncherPanelController.hpp"

namespace kestrovane {

ApplicationWindowSurfaces
ApplicationWindowSurfacesFactory::live(LauncherPanelController& panel, OnboardingWindowController& onboarding,
                                       ShortcutSetupWindowController& shortcutSetup,
                                       std::function<void(const std::string& window)> reportUnavailableWindow) {
    const auto unavailable = [report = std::move(reportUnavailableWindow)](std::string window) {
        return [report, window = std::move(window)] { report(window); };
    };
    return {
        .client = {
            .showLauncher = [&panel] { panel.show(LauncherPresentationRequest::Standard{}); },
            .showLauncherHome = [&panel] { panel.show(LauncherPresentationRequest::Home{}); },
            .activateLauncher = [&panel](const LauncherPresentationRequest& request) { panel.toggle(request); },
            .hideLauncher = [&panel](OnceCallable<void()> completion) { panel.hide(std::move(completion)); },
            .showClipboardHistory =
                [&panel] {
                    panel.show(LauncherPresentationRequest::Standard{}, LauncherPanelOpening::clipboardHistory);
                },
            .showSettings = unavailable("Settings"),
            .showOnboarding = [&onboarding] { onboarding.show(); },
            .showShortcutSetup = [&shortcutSetup] { shortcutSetup.show(); },
        },
        .closeShortcutSetup = [&shortcutSetup] { shortcutSetup.close(); },
    };
}

} // namespace kestrovane
