#pragma once

#include "SettingsFeature/SettingsClients.hpp"

#include <functional>

namespace kestrovane {

class StoreCoordinator;

// What the settings reach of the store.
struct SettingsStoreAccess {
    StoreCoordinator& coordinator;
    // The launcher's reactions: a new index after an import or removal, new
    // catalogue commands after a command was switched.
    std::function<void()> refreshIndex;
    std::function<void()> reloadCatalogCommands;
};

namespace SettingsStoreClients {

// `extensionsDirectoryDisplayPath` is what the settings show for the extensions folder. The
// coordinator must outlive the clients.
[[nodiscard]] SettingsStoreClient store(SettingsStoreAccess access, std::string extensionsDirectoryDisplayPath);
[[nodiscard]] SettingsWorkspaceClient workspace(StoreCoordinator& coordinator);

} // namespace SettingsStoreClients
} // namespace kestrovane
