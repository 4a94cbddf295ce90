#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"
#include "StoreFeature/StoreCompletion.hpp"
#include "StoreFeature/StoreExtensionFormExchange.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"
#include "StoreFeature/StorePage.hpp"

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// Everything the store coordinator does to imports, preferences, enablement,
// runtimes and the catalogue goes through these operations. The coordinator
// calls them on the main thread; asynchronous ones complete once, on the main
// thread, and may stop early when their token is cancelled. Synchronous
// operations that may fail throw the underlying error unchanged.
struct StoreClient {
    using PreferenceValues = std::map<std::string, std::string>;
    using Commands = std::vector<LauncherCommand>;
    // Why the folder did not open in the file manager; nothing when it did.
    using FolderAnswer = OnceCallable<void(std::optional<std::string> failure)>;

    std::function<void()> ensureDirectories;
    std::function<void(FolderAnswer answer)> openExtensionsDirectory;
    std::function<void(FolderAnswer answer)> openImportsDirectory;
    std::function<void(const StoreInstalledExtension& extension, FolderAnswer answer)> openImportDirectory;
    std::function<std::optional<std::string>()> readClipboard;
    // The canonical import input for a text, none when it names no supported source.
    std::function<std::optional<std::string>(const std::string& text)> normalizeImportInput;
    std::function<CommandDetailDocument(const std::string& displayInput)> importingDetail;
    std::function<CommandDetailDocument(const StoreInstalledExtension& extension)> importResultDetail;
    std::function<CommandDetailDocument(const std::string& input, const std::exception& error)> importFailureDetail;
    std::function<void(const std::string& input, const CancellationToken& token,
                       StoreCompletion<StoreInstalledExtension> completion)>
        importExtension;
    // Every readable import, newest first.
    std::function<std::vector<StoreInstalledExtension>()> loadImportedSummaries;
    std::function<Commands(const std::vector<StoreInstalledExtension>& extensions)> loadImportedCommands;
    std::function<void(const std::string& importID)> removeImportedExtension;
    std::function<std::vector<StoreExtensionPreference>(const StoreInstalledExtension& extension)> preferences;
    std::function<PreferenceValues(const std::string& importID)> preferenceValues;
    std::function<void(const PreferenceValues& values, const std::string& importID)> writePreferenceValues;
    std::function<bool(const std::string& importID, const std::string& commandName)> isCommandEnabled;
    std::function<void(bool enabled, const std::string& importID, const std::string& commandName)> setCommandEnabled;
    // The "file://" address of the command's native-port report.
    std::function<std::string(const StoreExtensionCommandRequest& request)> reportURL;
    // The command's manifest mode word, none when the command is unknown.
    std::function<std::optional<std::string>(const StoreExtensionCommandRequest& request)> importedCommandMode;
    // The inline import command for a query naming a supported source.
    std::function<std::optional<LauncherCommand>(const std::string& query)> importCommand;
    std::function<std::vector<LauncherAction>(const LauncherCommand& command)> actions;
    std::function<bool(const StoreExtensionCommandRequest& request)> canOpenNativeView;
    // The commands of the command's scope; none when no runtime answers.
    std::function<void(const StoreExtensionCommandRequest& request, const CancellationToken& token,
                       StoreCompletion<std::optional<Commands>> completion)>
        runtimeCommands;
    std::function<void(const ExtensionRuntimeRequest& request, const CancellationToken& token,
                       StoreCompletion<ExtensionRuntimeResult> completion)>
        runNative;
    std::function<void(const StoreExtensionCommandRequest& request, OnceCallable<void()> completion)> cancelRuntime;
    // While held, what runs for the command is not stopped for being idle.
    std::function<void(const StoreExtensionCommandRequest& request, bool held)> holdRuntime;
    std::function<void(const std::string& query, int offset, int limit, const CancellationToken& token,
                       StoreCompletion<StorePage> completion)>
        loadStorePage;
    std::function<StoreExtensionFormEvent(const StoreExtensionFormRequest& request)> resolveForm;

    // Does nothing and answers empty: no clipboard text, no sources, commands
    // enabled, no runtime answers, plain documents, and an import that fails
    // with StoreClientError::Kind::unimplemented.
    [[nodiscard]] static StoreClient inert();
};

} // namespace kestrovane
