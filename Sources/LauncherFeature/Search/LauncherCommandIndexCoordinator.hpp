#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Search/LauncherSourceClients.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace kestrovane {

// Defined by the extension store; the launcher only passes the list along.
struct StoreInstalledExtension;
using StoreInstalledExtensions = std::shared_ptr<const std::vector<StoreInstalledExtension>>;

struct LauncherCommandIndexResult {
    std::vector<LauncherCommand> commands;
    StoreInstalledExtensions installedStoreExtensions;
};

// The loaders the launcher's catalogue is built from.
struct LauncherCommandIndexCoordinator {
    // Both asynchronous, as the source clients' loaders are.
    std::function<void(const CancellationToken& token, LauncherCommandsCompletion completion)> loadAppCommands;
    std::function<void(const CancellationToken& token, LauncherCommandsCompletion completion)> loadExtensionCommands;
    std::function<StoreInstalledExtensions()> loadStoreExtensions;
    std::function<std::vector<LauncherCommand>(const StoreInstalledExtensions& extensions)> loadStoreCommands;
    std::function<std::vector<LauncherCommand>()> loadSystemCommands;

    // Loads the applications while the extension commands, then the store and system
    // commands load; completes on the main executor with the applications, system,
    // extension and store commands in that order, nothing removed or sorted.
    void load(const CancellationToken& token, OnceCallable<void(LauncherCommandIndexResult)> completion) const;
};

} // namespace kestrovane
