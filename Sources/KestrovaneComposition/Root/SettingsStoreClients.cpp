#include "KestrovaneComposition/Root/SettingsStoreClients.hpp"

#include "StoreFeature/StoreCoordinator.hpp"

#include <memory>

namespace kestrovane::SettingsStoreClients {
namespace {

void runIfPresent(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

} // namespace

SettingsStoreClient store(SettingsStoreAccess access, std::string extensionsDirectoryDisplayPath) {
    const auto shared = std::make_shared<const SettingsStoreAccess>(std::move(access));
    return {
        .extensionsDirectoryDisplayPath = std::move(extensionsDirectoryDisplayPath),
        .preferences =
            [shared](const StoreInstalledExtension& extension) {
                auto* coordinator = shared->coordinator();
                return coordinator ? coordinator->preferences(extension) : std::vector<StoreExtensionPreference>{};
            },
        .preferenceValues =
            [shared](const StoreInstalledExtension& extension) {
                auto* coordinator = shared->coordinator();
                return coordinator ? coordinator->preferenceValues(extension.id)
                                   : SettingsStoreClient::PreferenceValues{};
            },
        .savePreferenceValues =
            [shared](const SettingsStoreClient::PreferenceValues& values, const StoreInstalledExtension& extension) {
                auto* coordinator = shared->coordinator();
                return coordinator &&
                       coordinator->savePreferences({extension, values}).is<StorePreferenceEvent::Saved>();
            },
        .isCommandEnabled =
            [shared](const StoreInstalledExtension& extension, const StoreExtensionCommand& command) {
                auto* coordinator = shared->coordinator();
                return !coordinator || coordinator->isCommandEnabled(command, extension);
            },
        .setCommandEnabled = [shared](bool isEnabled, const StoreInstalledExtension& extension,
                                      const StoreExtensionCommand& command) -> std::optional<std::string> {
            auto* coordinator = shared->coordinator();
            if (!coordinator) {
                return unavailableMessage;
            }
            const auto event = coordinator->setCommandEnabled(isEnabled, command, extension);
            if (const auto* failed = event.as<StoreCommandEnablementEvent::Failed>()) {
                return failed->message;
            }
            runIfPresent(shared->reloadCatalogCommands);
            return std::nullopt;
        },
        .importExtension =
            [shared](const ExtensionImportRequest::Source& source, SettingsStoreClient::ImportEventHandler onEvent,
                     CancellationToken token, OnceCallable<void()> completion) {
                auto* coordinator = shared->coordinator();
                if (!coordinator) {
                    onEvent(StoreImportEvent::Failed{unavailableMessage, {}});
                    completion();
                    return;
                }
                // Cancelling after the end must not stop the next import.
                const auto finished = std::make_shared<bool>(false);
                token.onCancel([shared, finished] {
                    if (auto* running = shared->coordinator(); running && !*finished) {
                        running->cancelImport();
                    }
                });
                auto done = std::make_shared<OnceCallable<void()>>(std::move(completion));
                coordinator->importExtension(
                    {source, ExtensionImportRequest::Purpose::userImport, std::nullopt},
                    [shared, onEvent = std::move(onEvent), finished, done](const StoreImportEvent& event) {
                        onEvent(event);
                        if (event.is<StoreImportEvent::Started>()) {
                            return;
                        }
                        if (event.is<StoreImportEvent::Succeeded>()) {
                            runIfPresent(shared->refreshIndex);
                        }
                        *finished = true;
                        if (*done) {
                            (*done)();
                        }
                    });
            },
        .remove =
            [shared](const StoreInstalledExtension& extension) {
                auto* coordinator = shared->coordinator();
                if (coordinator && coordinator->removeExtension(extension).is<StoreRemovalEvent::Removed>()) {
                    runIfPresent(shared->refreshIndex);
                }
            },
    };
}

SettingsWorkspaceClient workspace(SettingsStoreAccess access) {
    const auto shared = std::make_shared<const SettingsStoreAccess>(std::move(access));
    return {
        .openExtensionsDirectory = [shared] { runIfPresent(shared->openExtensionsDirectory); },
        .openImportsDirectory =
            [shared] {
                runIfPresent(shared->ensureDirectories);
                if (auto* coordinator = shared->coordinator()) {
                    coordinator->openImportsDirectory();
                }
            },
        .openImportDirectory =
            [shared](const StoreInstalledExtension& extension) {
                if (auto* coordinator = shared->coordinator()) {
                    coordinator->openImportDirectory(extension);
                }
            },
    };
}

} // namespace kestrovane::SettingsStoreClients
