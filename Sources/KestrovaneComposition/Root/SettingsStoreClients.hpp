#pragma once

#include "SettingsFeature/SettingsClients.hpp"

#include <functional>

namespace kestrovane {

class StoreCoordinator;

// What the settings reach of the store. The coordinator may be null while the
// application runs without a store: then nothing is installed, nothing can be
// imported, and the settings say so.
struct SettingsStoreAccess {
    std::function<StoreCoordinator*()> coordinator = {};
    std::function<void()> ensureDirectories = {};
    std::function<void()> openExtensionsDirectory = {};
    // The launcher's reactions: a new index after an import or removal, new
    // catalogue commands after a command was switched.
    std::function<void()> refreshIndex = {};
    std::function<void()> reloadCatalogCommands = {};
};

namespace SettingsStoreClients {

inline constexpr const char* unavailableMessage = "Extensions are not available in this version of Kestrovane.";

// `extensionsDirectoryDisplayPath` is what the settings show for the extensions folder.
[[nodiscard]] SettingsStoreClient store(SettingsStoreAccess access, std::string extensionsDirectoryDisplayPath);
[[nodiscard]] SettingsWorkspaceClient workspace(SettingsStoreAccess access);

} // namespace SettingsStoreClients
} // namespace kestrovane
