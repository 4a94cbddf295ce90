/*
 * Builds the settings model from the launcher, the store, the media keys, the stored preferences
 * and the platform's own services. The constructor creates the picker and the accessibility reader
 * first, then the platform bundle, and `modelDependencies` turns them all into the closures the
 * model calls. Many of these closures refer to the launcher or the store directly and act on their
 * state at the time of the call. Once the model exists, a change of the accessibility status makes
 * it reload its calls section.
 */
#include "KestrovaneComposition/Root/SettingsAssembly.hpp"

#include "KestrovaneComposition/Root/MediaKeyForwardingAssembly.hpp"
#include "KestrovaneComposition/Root/SettingsStoreClients.hpp"
#include "KestrovaneComposition/Root/SharedPlatform.hpp"
#include "KestrovaneComposition/Shortcuts/ApplicationShortcutStatus.hpp"
#include "KestrovaneShared/Files/KestrovaneDirectories.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "Platform/Launcher/LauncherPlatformEffectsFactory.hpp"
#include "Platform/Setup/Settings/SettingsPlatformFactory.hpp"
#include "StoreFeature/StoreCoordinator.hpp"

#include <QDBusConnection>

namespace kestrovane {
namespace {

// Dresses the message as failed launcher feedback, so it goes through the same conversion to a
// heads-up as the launcher's own notices.
void showRefusal(KestrovaneHUDService& hud, const std::string& message) {
    LauncherHUDFeedback notice;
    notice.title = "Folder Not Added";
    notice.subtitle = message;
    notice.phase = CommandExecutionFeedback::Phase::failure;
    hud.show(LauncherPlatformEffectsFactory::hudPresentation(notice));
}

SettingsLifecycleClient lifecycle(const SettingsAssemblyInputs& inputs, const SettingsPlatformDependencies& platform) {
    return {
        .loadSnapshot =
            [status = inputs.shortcutStatus, &store = inputs.store] {
                const auto& extensions = store.snapshot();
                return SettingsSnapshot{.hotKeyStatus = status->launcher(),
                                        .clipboardHotKeyStatus = status->clipboard(),
                                        .confettiHotKeyStatus = status->confetti(),
                                        .callMuteHotKeyStatus = status->callMute(),
                                        .storeImportMessage = extensions.importMessage,
                                        .installedStoreExtensions = extensions.importedExtensions};
            },
        .resetOnboarding = inputs.resetOnboarding,
        .showShortcutSetup = inputs.showShortcutSetup,
        .loadLoginItem = platform.loginItemSnapshot,
        .setLoginItemEnabled = platform.setLoginItemEnabled,
    };
}

// Takes `platform` by value so that parts of it can be moved into the result. `calendar` and
// `applicationCatalog` are moved, while `picker` is copied because `.media` still takes its
// application chooser from it further down.
SettingsModelDependencies modelDependencies(const SettingsAssemblyInputs& inputs, SettingsPlatformDependencies platform,
                                            SettingsCallMuteClient callMute,
                                            std::shared_ptr<SoftwareUpdateService> updates) {
    // Binds to the launcher itself, not to the `inputs` structure. The closures below capture this
    // reference and outlive `inputs`, which is a parameter of the constructor and gone once it
    // returns; capturing `inputs` by reference would leave them dangling.
    auto& launcher = inputs.launcher;
    const auto displayPath =
        PathResolver::abbreviatingTilde((KestrovaneDirectories::live().root / "extensions").string());
    // Built while `platform` is still whole, ahead of the moves out of it in the initialiser
    // below.
    auto lifecycleClient = lifecycle(inputs, platform);
    return {
        .index = {.refresh = [&launcher] { launcher.refreshIndex(); },
                  .fileSearchPreferencesDidChange = [&launcher] { launcher.fileSearchPreferencesDidChange(); },
                  .calculatorPreferencesDidChange = [&launcher] { launcher.refreshVisibleCommands(); }},
        .clipboard = {.clearHistory = [&launcher] { launcher.clearClipboardHistory(); },
                      .enforceRetention = [&launcher] { launcher.clipboardHistoryDidChange(); }},
        .workspace = SettingsStoreClients::workspace(inputs.store),
        .store =
            SettingsStoreClients::store({.coordinator = inputs.store,
                                         .refreshIndex = [&launcher] { launcher.refreshIndex(); },
                                         .reloadCatalogCommands = [&launcher] { launcher.reloadCatalogCommands(); }},
                                        displayPath),
        .lifecycle = std::move(lifecycleClient),
        .calendar = std::move(platform.calendar),
        .picker = platform.picker,
        .applicationCatalog = std::move(platform.applicationCatalog),
        .hotCornerCommands = {.options =
                                  [&launcher] {
                                      // Collected anew at each call, so the choices follow the
                                      // launcher's entry points as they are at that moment. Only
                                      // the id and the title are copied, so the options do not
                                      // depend on the command objects afterwards.
                                      std::vector<HotCornerCommandOption> options;
                                      for (const auto& command : launcher.entryPointCommands()) {
                                          options.push_back({command.id, command.title});
                                      }
                                      return options;
                                  }},
        .preferences = inputs.preferences.features,
        .media = {.builtInApplications = [&builtIn = inputs.mediaKeys.builtInApplications] { return builtIn; },
                  .chooseApplication = platform.picker.chooseMediaApplication},
        .mediaRuntime = inputs.mediaKeys.runtime,
        .callMutePreferences = inputs.preferences.callMute,
        .callMute = std::move(callMute),
        .updates = SoftwareUpdateService::client(updates),
    };
}

} // namespace

// `updates`, `picker` and `callMuteAccessibility` are ready before the body runs, which needs all
// three to build the model. The model is declared after them and so is destroyed before them.
SettingsAssembly::SettingsAssembly(SettingsAssemblyInputs inputs)
    : picker({.main = inputs.shared.main,
              .pool = inputs.shared.pool,
              .parentWindow = inputs.settingsWindow,
              .showRefusal = [&hud = inputs.shared.hud](const std::string& message) { showRefusal(hud, message); },
              .portalBus = QDBusConnection::sessionBus()}),
      callMuteAccessibility(inputs.mediaKeys.callMuteAccessibility, inputs.shared.pool, inputs.shared.main) {
    // `calendar` is moved out of `inputs` here. The rest is still needed by `modelDependencies`
    // below, which does not read that field.
    auto platform = SettingsPlatformFactory::live(std::move(inputs.calendar), picker.client(), inputs.shared.workspace);
    model_ = std::make_unique<SettingsModel>(
        modelDependencies(inputs, std::move(platform), callMuteAccessibility.client(), updates));
    // Connected only now because the handler dereferences `model_`. The connection is declared
    // after the model, so it is also destroyed first. The handler captures `this`, which stays
    // valid because the assembly can be neither copied nor moved.
    accessibilityChanges_ = callMuteAccessibility.statusChanged.connect([this] { model_->calls().reload(); });
}

} // namespace kestrovane
