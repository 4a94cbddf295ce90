#pragma once

#include "LauncherFeature/Interaction/LauncherActionPaletteCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"
#include "LauncherFeature/Navigation/LauncherScopeProvider.hpp"
#include "LauncherFeature/Search/LauncherCommandIndexCoordinator.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class StoreCoordinator;

// The launcher's client records over the store coordinator. Each closure keeps
// the coordinator by reference, which must outlive them, and calls it on the
// main thread.
namespace LauncherStoreAdapters {

// Fills the provider's store, imported-command and runtime fields.
void addStore(LauncherScopeProvider& provider, StoreCoordinator& store);

// Form defaults, submissions and inline arguments resolved by the store; a
// changed form value runs the form's change request with the values as
// "formValuesJSON".
[[nodiscard]] LauncherExtensionInputClient extensionInput(StoreCoordinator& store);

// The imported commands of the index: the summaries, and their commands the user has not switched off.
// The summaries are read again from disk into the store's snapshot, so whoever follows the store (the
// settings) sees what the index read.
[[nodiscard]] StoreInstalledExtensions loadStoreExtensions(StoreCoordinator& store);
[[nodiscard]] std::vector<LauncherCommand> loadStoreCommands(const StoreCoordinator& store,
                                                             const StoreInstalledExtensions& extensions);

// The palette's extension actions: what an imported command declares, then
// what a native extension offers.
[[nodiscard]] LauncherActionPaletteCoordinator::ExtensionActions
extensionActions(const StoreCoordinator& store, LauncherActionPaletteCoordinator::ExtensionActions nativeActions);

} // namespace LauncherStoreAdapters

} // namespace kestrovane
