#pragma once

#include "KestrovaneShared/Files/KestrovaneDirectories.hpp"
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"

namespace kestrovane {

class MainExecutor;
class StoreFileSystem;
class WorkerPool;

namespace NativeExtensionClientFactory {

// The launcher's client over one command service for the extensions in the data
// root's "extensions" folder, shared by all four operations so that a child one
// starts is reused by the others. Nothing is scanned or started before the first
// use; the last copy of the client to go stops every child. `fileSystem`, `main`
// and `pool` must outlive the client.
[[nodiscard]] LauncherNativeExtensionClient
live(const KestrovaneDirectories& directories, const StoreFileSystem& fileSystem, MainExecutor& main, WorkerPool& pool);

} // namespace NativeExtensionClientFactory
} // namespace kestrovane
