#include "KestrovaneComposition/Windows/ShortcutSetupWindowAssembly.hpp"

#include "KestrovaneComposition/Shortcuts/GlobalShortcutCoordinator.hpp"
#include "KestrovaneShared/Logger.hpp"
#include "LauncherFeature/Confetti/ConfettiPresentationService.hpp"
#include "OnboardingFeature/Views/ShortcutSetupViewAdapter.hpp"
#include "Platform/Accessibility/DesktopAccessibilitySetting.hpp"
#include "Platform/HotKeys/GnomeLauncherShortcut.hpp"
#include "Platform/Onboarding/ShortcutHolderInspector.hpp"
#include "Platform/Onboarding/ShortcutSettingsGuidanceController.hpp"
#include "Platform/Onboarding/ShortcutSetupPlatformClient.hpp"
#include "Platform/Onboarding/ShortcutSetupWindowController.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include <QQuickItem>

namespace kestrovane {
namespace {

// Set once the accessibility reader of the desktop's Settings guides the arrow.
constexpr bool readsDesktopSettings = false;

} // namespace

ShortcutSetupClient makeShortcutSetupClient(const ShortcutSetupParts& parts) {
    auto accessibility = std::make_shared<DesktopAccessibilitySetting>();
    return {
        .inspectSystemShortcut =
            [&inspector = parts.inspector](CancellationToken token, ShortcutSetupClient::InspectionCompletion done) {
                inspector.inspect(std::move(token), std::move(done));
            },
        .registerLauncherShortcut =
            [&shortcuts = parts.shortcuts] { return shortcuts.isStarted() && shortcuts.registerLauncherHotKey(); },
        .bindShortcutOnDesktop = GnomeLauncherShortcut::appliesToSession()
                                     ? std::function<DesktopShortcutBinding()>(&GnomeLauncherShortcut::bind)
                                     : nullptr,
        .observeLauncherActivation =
            [&shortcuts = parts.shortcuts](std::function<void()> handler) {
                return shortcuts.observeLauncherActivation(std::move(handler));
            },
        .observeReturnToApp = ShortcutSetupPlatformClient::observeReturnToApp,
        .openKeyboardSettings = ShortcutSetupPlatformClient::openKeyboardSettings,
        .guidancePermissionGranted =
            [accessibility] {
                return ShortcutSetupPlatformClient::guidancePermissionGranted(*accessibility, readsDesktopSettings);
            },
        .requestGuidancePermission =
            [accessibility] { ShortcutSetupPlatformClient::requestGuidancePermission(*accessibility); },
        .observeSettingsGuidance =
            [&guidance = parts.guidance](std::function<void(const ShortcutSettingsGuidance&)> handler) {
                return guidance.start(std::move(handler));
            },
        .celebrateActivation = [&confetti = parts.confetti] { confetti.present(); },
    };
}

std::unique_ptr<ShortcutSetupWindowController>
makeShortcutSetupWindowController(ShortcutSetupClient client, ShortcutSettingsGuidanceController& guidance,
                                  ApplicationActivationCoordinator& activation) {
    return std::make_unique<ShortcutSetupWindowController>(ShortcutSetupWindowController::Dependencies{
        .client = std::move(client),
        .guidance = guidance,
        .activation = activation,
        .makeContent =
            [](std::shared_ptr<ShortcutSetupModel> model, std::function<void()> onClose) {
                QString error;
                auto view = ShortcutSetupViewAdapter::makeView(platformQmlEngine(), std::move(model),
                                                               std::move(onClose), error);
                if (!view) {
                    Logger("ShortcutSetup").error("the shortcut setup view did not load: " + error.toStdString());
                }
                return view;
            },
    });
}

} // namespace kestrovane
