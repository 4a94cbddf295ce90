/*
 * Wires the shortcut setup together: the lookup of the shortcut's holder, the guidance loop with
 * its callout, and the window, whose model works through a client of callbacks. A request for a
 * look goes from the guidance to the desktop reader where one was made, or else to the inspector,
 * and the answer comes back through the report callback. The presence of a reader also decides
 * what the client says about reading the desktop's settings, so the reader has to be settled
 * before the client is made.
 */
#include "KestrovaneComposition/Windows/ShortcutSetupWindowAssembly.hpp"

#include "KestrovaneComposition/Shortcuts/GlobalShortcutCoordinator.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "LauncherFeature/Confetti/ConfettiPresentationService.hpp"
#include "OnboardingFeature/ShortcutSettingsVocabulary.hpp"
#include "OnboardingFeature/Views/ShortcutSetupViewAdapter.hpp"
#include "Platform/Accessibility/DesktopAccessibilitySetting.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/HotKeys/GnomeLauncherShortcut.hpp"
#include "Platform/Setup/Onboarding/ShortcutHolderLookup.hpp"
#include "Platform/Setup/Onboarding/ShortcutSettingsGuidanceController.hpp"
#include "Platform/Setup/Onboarding/ShortcutSettingsLiveReading.hpp"
#include "Platform/Setup/Onboarding/ShortcutSetupPlatformClient.hpp"
#include "Platform/Setup/Onboarding/ShortcutSetupWindowController.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include <QQuickItem>

#include <cstdlib>

namespace kestrovane {
namespace {

// The caller takes a null result as a desktop whose settings are not read.
const ShortcutSettingsVocabulary* desktopSettingsVocabulary() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    // getenv gives null for an unset variable, so an empty name stands in for it before the
    // lookup.
    return ShortcutSettingsVocabulary::forDesktop(desktop ? desktop : "");
}

} // namespace

// The callbacks bind to the objects that `parts` refers to, not to `parts` itself, so a temporary
// will do here, but those objects must outlive the client.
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
            [accessibility, reads = parts.readsDesktopSettings] {
                return ShortcutSetupPlatformClient::guidancePermissionGranted(*accessibility, reads);
            },
        .requestGuidancePermission =
            [accessibility] { return ShortcutSetupPlatformClient::requestGuidancePermission(*accessibility); },
        .observeSettingsGuidance =
            [&guidance = parts.guidance](std::function<void(const ShortcutSettingsGuidance&)> handler) {
                return guidance.start(std::move(handler));
            },
        .celebrateActivation = [&confetti = parts.confetti] { confetti.present(); },
        .guidesInDesktopSettings = parts.readsDesktopSettings,
        .hasKeyboardSettings = ShortcutSetupPlatformClient::hasKeyboardSettings(),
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
                // A failed load is logged and the null view is still returned, so the controller
                // gets no view in that case.
                if (!view) {
                    Logger("ShortcutSetup").error("the shortcut setup view did not load: " + error.toStdString());
                }
                return view;
            },
    });
}

// The guidance callbacks capture `this` and look at `reader_` when they are called, so they see
// the reader made later in the body. Members are destroyed in reverse order of declaration: the
// window first, then the guidance, the reader, the callout and the inspector, so what is referred
// to outlives what refers to it. Reordering the members would upset this.
ShortcutSetupAssembly::ShortcutSetupAssembly(Inputs inputs)
    : inspector_(ShortcutHolderSources::live(inputs.grabber, XdgEnvironment::fromProcessEnvironment().configHome),
                 inputs.pool, inputs.main),
      guidance_(
          [this](CancellationToken token, OnceCallable<void(ShortcutSettingsLook)> report) {
              if (reader_) {
                  reader_->inspect(std::move(token), std::move(report));
                  return;
              }
              // Without a reader the holder alone is known, so it is turned into a look that
              // carries just the guidance. The lambda is mutable because calling the one-shot
              // report uses it up.
              inspector_.inspect(
                  std::move(token), [report = std::move(report)](const ShortcutHolding& holding) mutable {
                      report(ShortcutSettingsLook::guidanceOnly(ShortcutSettingsGuidanceController::guidance(holding)));
                  });
          },
          inputs.main, [this](const std::optional<ShortcutSettingsAnchor>& anchor) { callout_.present(anchor); },
          [this](QWindow* panel) { callout_.attach(panel); }) {
    if (const auto* vocabulary = desktopSettingsVocabulary()) {
        auto accessibility = std::make_shared<DesktopAccessibilitySetting>();
        reader_ = std::make_unique<ShortcutSettingsLiveReading>(ShortcutSettingsLiveReading::Dependencies{
            .vocabulary = *vocabulary,
            .accessibility = inputs.accessibility,
            .inspector = inspector_,
            .main = inputs.main,
            .isAccessibilityEnabled = [accessibility] { return accessibility->isEnabled(); },
        });
    }
    // Made last, since the presence of `reader_` is read here once and copied into the client. On
    // a desktop without a vocabulary it is null, so `readsDesktopSettings` is false and looks keep
    // going to the inspector.
    window_ = makeShortcutSetupWindowController(makeShortcutSetupClient({.inspector = inspector_,
                                                                         .guidance = guidance_,
                                                                         .shortcuts = inputs.shortcuts,
                                                                         .confetti = inputs.confetti,
                                                                         .readsDesktopSettings = reader_ != nullptr}),
                                                guidance_, inputs.activation);
}

// Defined here because the header merely forward-declares the reader and window types, and
// unique_ptr needs the complete types to delete them.
ShortcutSetupAssembly::~ShortcutSetupAssembly() = default;

} // namespace kestrovane
