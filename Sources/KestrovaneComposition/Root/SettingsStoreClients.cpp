/*
 * Adapts the store coordinator to the two clients the settings use, one for the extensions and one
 * for opening their folders. Calls are passed on to the coordinator, and where it answers with an
 * event, that event is reduced to what the settings need, such as a bool or an optional error
 * message. Some changes also reach the launcher: a successful import or removal refreshes its
 * index, and switching a command on or off reloads the catalog commands.
 */
#include "KestrovaneComposition/Root/SettingsStoreClients.hpp"

#include "StoreFeature/StoreCoordinator.hpp"

#include <memory>

namespace kestrovane::SettingsStoreClients {

SettingsStoreClient store(SettingsStoreAccess access, std::string extensionsDirectoryDisplayPath) {
    // The closures share one constant copy of the access. Copying the client therefore does not
    // copy the callbacks, and an import still under way keeps the access alive through its own
    // captures.
    const auto shared = std::make_shared<const SettingsStoreAccess>(std::move(access));
    return {
        .extensionsDirectoryDisplayPath = std::move(extensionsDirectoryDisplayPath),
        .preferences =
            [shared](const StoreInstalledExtension& extension) { return shared->coordinator.preferences(extension); },
        .preferenceValues =
            [shared](const StoreInstalledExtension& extension) {
                return shared->coordinator.preferenceValues(extension.id);
            },
        .savePreferenceValues =
            [shared](const SettingsStoreClient::PreferenceValues& values, const StoreInstalledExtension& extension) {
                // Any outcome other than `Saved` is reported as false.
                return shared->coordinator.savePreferences({extension, values}).is<StorePreferenceEvent::Saved>();
            },
        .isCommandEnabled =
            [shared](const StoreInstalledExtension& extension, const StoreExtensionCommand& command) {
                return shared->coordinator.isCommandEnabled(command, extension);
            },
        .setCommandEnabled = [shared](bool isEnabled, const StoreInstalledExtension& extension,
                                      const StoreExtensionCommand& command) -> std::optional<std::string> {
            const auto event = shared->coordinator.setCommandEnabled(isEnabled, command, extension);
            // A failure returns its message before the reload, so the catalog commands are
            // reloaded only after a change that took effect. An empty optional means success.
            if (const auto* failed = event.as<StoreCommandEnablementEvent::Failed>()) {
                return failed->message;
            }
            shared->reloadCatalogCommands();
            return std::nullopt;
        },
        .importExtension =
            [shared](const ExtensionImportRequest::Source& source, SettingsStoreClient::ImportEventHandler onEvent,
                     CancellationToken token, OnceCallable<void()> completion) {
                // Cancelling after the end must not stop the next import.
                const auto finished = std::make_shared<bool>(false);
                // Registered before the import is started, so the handler is in place even if
                // events arrive during that call. The flag is shared because both this handler and
                // the event handler outlive the function: one reads it, the other sets it.
                token.onCancel([shared, finished] {
                    if (!*finished) {
                        shared->coordinator.cancelImport();
                    }
                });
                // Kept behind a shared pointer so that the event handler can be copied without
                // copying the completion.
                auto done = std::make_shared<OnceCallable<void()>>(std::move(completion));
                shared->coordinator.importExtension(
                    {source, ExtensionImportRequest::Purpose::userImport, std::nullopt},
                    [shared, onEvent = std::move(onEvent), finished, done](const StoreImportEvent& event) {
                        onEvent(event);
                        // Every event except `Started` counts as the end of the import. For
                        // `Started` followed by `Succeeded`, `onEvent` runs twice, the index is
                        // refreshed once and the completion runs once. An import that ends in
                        // another way skips the refresh but still completes.
                        if (event.is<StoreImportEvent::Started>()) {
                            return;
                        }
                        if (event.is<StoreImportEvent::Succeeded>()) {
                            shared->refreshIndex();
                        }
                        *finished = true;
                        // The completion may be empty. It runs last, when the flag is already set,
                        // so a cancellation made from inside it no longer reaches the coordinator.
                        if (*done) {
                            (*done)();
                        }
                    });
            },
        .remove =
            [shared](const StoreInstalledExtension& extension) {
                if (shared->coordinator.removeExtension(extension).is<StoreRemovalEvent::Removed>()) {
                    shared->refreshIndex();
                }
            },
        .reload = [shared] { shared->coordinator.reloadImportedExtensions(); },
        .observeChanges =
            [shared](std::function<void()> changed) {
                // The connection goes back to the caller, who holds it for as long as changes are
                // to be observed.
                return shared->coordinator.snapshotChanged.connect(std::move(changed));
            },
    };
}

// The closures refer to the coordinator directly, so it must outlive the client. Each answer is
// moved on to the coordinator, so the outcome of opening a folder comes through that callback and
// not as a return value.
SettingsWorkspaceClient workspace(StoreCoordinator& coordinator) {
    return {
        .openExtensionsDirectory =
            [&coordinator](SettingsWorkspaceClient::Answer answer) {
                coordinator.openExtensionsDirectory(std::move(answer));
            },
        .openImportsDirectory =
            [&coordinator](SettingsWorkspaceClient::Answer answer) {
                coordinator.openImportsDirectory(std::move(answer));
            },
        .openImportDirectory =
            [&coordinator](const StoreInstalledExtension& extension, SettingsWorkspaceClient::Answer answer) {
                coordinator.openImportDirectory(extension, std::move(answer));
            },
    };
}

} // namespace kestrovane::SettingsStoreClients
