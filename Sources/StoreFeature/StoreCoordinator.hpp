#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "StoreFeature/StoreClient.hpp"
#include "StoreFeature/StoreErrors.hpp"
#include "StoreFeature/StoreEvents.hpp"
#include "StoreFeature/StoreImportEvent.hpp"
#include "StoreFeature/StoreRuntimeExchange.hpp"
#include "StoreFeature/StoreSnapshot.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The one way the launcher, the settings panes and the command line reach
// imported extensions: every effect goes through the client, and the snapshot
// tells views what the store last did. One import runs at a time. Main thread only.
class StoreCoordinator {
public:
    using ImportEventSink = std::function<void(const StoreImportEvent&)>;

    explicit StoreCoordinator(StoreClient client);
    ~StoreCoordinator();
    StoreCoordinator(const StoreCoordinator&) = delete;
    StoreCoordinator& operator=(const StoreCoordinator&) = delete;

    [[nodiscard]] const StoreSnapshot& snapshot() const { return snapshot_; }
    // A snapshot equal to the current one notifies nobody; the coordinator's own
    // changes to the message, the list or the revision always notify.
    void setSnapshot(StoreSnapshot snapshot);
    Signal<> snapshotChanged;

    void start();
    void reloadImportedExtensions();
    // Each answers why the folder did not open; nothing when it did.
    void openExtensionsDirectory(StoreClient::FolderAnswer answer);
    void openImportsDirectory(StoreClient::FolderAnswer answer);
    void openImportDirectory(const StoreInstalledExtension& extension, StoreClient::FolderAnswer answer);

    [[nodiscard]] std::vector<StoreExtensionPreference> preferences(const StoreInstalledExtension& extension) const;
    [[nodiscard]] StoreClient::PreferenceValues preferenceValues(const std::string& importID) const;
    // Merges the request's values over the stored ones.
    StorePreferenceEvent savePreferences(const StorePreferenceRequest& request);

    [[nodiscard]] bool isCommandEnabled(const StoreExtensionCommand& command,
                                        const StoreInstalledExtension& extension) const;
    StoreCommandEnablementEvent setCommandEnabled(bool enabled, const StoreExtensionCommand& command,
                                                  const StoreInstalledExtension& extension);

    // Reports `started`, then one `succeeded` or `failed`; a request that finds
    // another import running gets one `failed` at once.
    void importExtension(const ExtensionImportRequest& request, ImportEventSink sink);
    // Ends the running import with a `failed` "Import cancelled." and stops the
    // client's work; does nothing when no import runs.
    void cancelImport();
    [[nodiscard]] bool isImporting() const { return running_ != nullptr; }

    StoreRemovalEvent removeExtension(const StoreInstalledExtension& extension);

    // Fails with StoreCommandDisabledError for a native request naming a command
    // the user switched off; the client's failures pass through unchanged.
    void handleRuntimeRequest(const StoreRuntimeRequest& request, const CancellationToken& token,
                              StoreCompletion<StoreRuntimeEvent> completion);
    // The imported commands without the switched-off extension commands.
    [[nodiscard]] std::vector<LauncherCommand>
    enabledImportedCommands(const std::vector<StoreInstalledExtension>& extensions) const;
    // Asks the client only for an enabled command.
    [[nodiscard]] bool canOpenNativeView(const StoreExtensionCommandRequest& request) const;

    void cancelRuntime(const StoreExtensionCommandRequest& request, OnceCallable<void()> completion);
    void holdRuntime(const StoreExtensionCommandRequest& request, bool held);
    [[nodiscard]] std::vector<LauncherAction> actions(const LauncherCommand& command) const;
    [[nodiscard]] std::string reportURL(const StoreExtensionCommandRequest& request) const;
    [[nodiscard]] std::optional<std::string> importedCommandMode(const StoreExtensionCommandRequest& request) const;
    [[nodiscard]] std::optional<LauncherCommand> importCommand(const std::string& query) const;
    // Leaves the snapshot as it is.
    [[nodiscard]] std::vector<StoreInstalledExtension> loadImportedSummaries() const;
    [[nodiscard]] StoreExtensionFormEvent resolveForm(const StoreExtensionFormRequest& request) const;

private:
    struct RunningImport;

    void setImportMessage(std::string message);
    void runImport(const std::shared_ptr<RunningImport>& running, std::string input);
    void finishImport(const std::shared_ptr<RunningImport>& running, const StoreImportEvent& event);
    void failImport(const std::shared_ptr<RunningImport>& running, const std::exception& error);
    void failRejected(const ImportEventSink& sink, const std::string& label, StoreImportError::Kind kind);

    StoreClient client_;
    StoreSnapshot snapshot_;
    std::shared_ptr<RunningImport> running_;
};

} // namespace kestrovane
