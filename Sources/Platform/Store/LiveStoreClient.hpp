#pragma once

#include "KestrovaneShared/Files/KestrovaneDirectories.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "LauncherFeature/Search/LauncherPlatformActions.hpp"
#include "StoreFeature/StoreClient.hpp"

#include <memory>

namespace kestrovane {

class ExtensionRuntimeRegistry;
class MainExecutor;
class RaycastCatalogRepository;
class RaycastExtensionImportService;
class RaycastImportSourceResolver;
class StoreCommandEnablementRepository;
class StoreFileSystem;
class WorkerPool;

// The store's object graph as the live client uses it; built once at start-up.
struct StoreRuntimeEnvironment {
    KestrovaneDirectories directories;
    std::shared_ptr<const RaycastExtensionImportService> importService;
    // The import service's own resolver.
    std::shared_ptr<const RaycastImportSourceResolver> sourceResolver;
    std::shared_ptr<StoreCommandEnablementRepository> commandEnablementRepository;
    std::shared_ptr<const ExtensionRuntimeRegistry> runtimeRegistry;
    std::shared_ptr<const StoreFileSystem> fileSystem;
};

struct LiveStoreClientDependencies {
    StoreRuntimeEnvironment environment;
    std::shared_ptr<const RaycastCatalogRepository> catalog;
    // Only the workspace's `open` and the pasteboard's `readString` are used.
    LauncherPlatformActions platformActions;
    MainExecutor& main;
    // Imports and catalogue pages are worked out here.
    WorkerPool& workers;
    const Clock& clock;
};

// The store client over the import service, the enablement repository, the
// runtime registry and the catalogue. It keeps no state of its own; the
// asynchronous operations complete on the main thread.
[[nodiscard]] StoreClient liveStoreClient(const LiveStoreClientDependencies& dependencies);

} // namespace kestrovane
