#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Files/KestrovaneDirectories.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "LauncherFeature/Search/LauncherPlatformActions.hpp"
#include "StoreFeature/ExtensionRuntimeClients.hpp"
#include "StoreFeature/Import/RaycastImportProcessClient.hpp"
#include "StoreFeature/Import/RaycastJavaScriptBuildProcessClient.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeClient.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceEffectClient.hpp"
#include "StoreFeature/Runtimes/RuntimePromptClient.hpp"
#include "StoreFeature/StoreCoordinator.hpp"
#include "StoreFeature/StoreKeptFiles.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

class Clock;
class ExtensionRuntimeRegistry;
class ExtensionRuntimeRegistryProvider;
class LocalStorageLock;
class MainExecutor;
class RaycastImportLock;
class StoreFileSystem;
class WorkerPool;

// The desktop and the places the store graph is built over. The executor, the
// workers and the clock must outlive the graph.
struct StorePlatformFactoryDependencies {
    KestrovaneDirectories directories;
    // The one gate of every store file, shared with the native extensions.
    std::shared_ptr<const StoreFileSystem> fileSystem;
    // Held by imports, tried by the source cache's prune and the recovery.
    std::shared_ptr<const RaycastImportLock> importLock;
    // Held while an import's LocalStorage file changes, as the JavaScript host holds it.
    std::shared_ptr<const LocalStorageLock> localStorageLock;
    HTTPDataClient httpDataClient;
    // Clones GitHub sources and the store catalogue.
    RaycastImportProcessClient git;
    // Builds imported JavaScript; none leaves JavaScript commands unbuilt.
    std::optional<RaycastJavaScriptBuildProcessClient> javaScriptBuildProcess;
    // The application's copy of the JavaScript host, which imports install.
    std::function<std::optional<std::filesystem::path>()> javaScriptHostScript;
    GenericJSRuntimeClient javaScriptRuntime;
    ExtensionRuntimePasteboardClient textPasteboard;
    ExtensionRuntimeURLOpenClient urlOpenClient;
    RaycastStaticSurfaceEffectClient staticSurfaceEffects;
    RuntimePromptClient prompts;
    MainExecutor& main;
    WorkerPool& workers;
    const Clock& clock;
    // Write what the user keeps in the store's files, and tell why one could not be.
    StoreKeptFiles keptFiles = {};
};

// What imported commands ask of the launcher's windows; called on the main thread.
struct StoreLauncherHooks {
    // Hides the launcher and calls its argument once it is hidden.
    std::function<void(OnceCallable<void()> hidden)> closeMainWindow = [](OnceCallable<void()> hidden) { hidden(); };
    // The imported commands' rows changed: a command gave itself a subtitle.
    std::function<void()> importedCommandsChanged = [] {};
    // Shows an import's settings page, at a command's own preferences when one is named.
    std::function<void(const std::string& importID, const std::optional<std::string>& command)> showExtensionSettings =
        [](const std::string&, const std::optional<std::string>&) {};
};

// The store graph, built once and kept for the life of the process.
struct StorePlatform {
    // Answers the import service's questions to the runtimes.
    std::shared_ptr<const ExtensionRuntimeRegistryProvider> registryProvider;
    // The runtimes in the order requests are offered to them.
    std::shared_ptr<const ExtensionRuntimeRegistry> registry;
    std::unique_ptr<StoreCoordinator> coordinator;
    // The folder that holds one folder per imported extension.
    std::filesystem::path importsRoot;
};

namespace StorePlatformFactory {

// The dependencies over this desktop: git, Node.js and esbuild as installed,
// the host script beside the program.
[[nodiscard]] StorePlatformFactoryDependencies
liveDependencies(std::shared_ptr<const StoreFileSystem> fileSystem, HTTPDataClient http,
                 ExtensionRuntimePasteboardClient textPasteboard, ExtensionRuntimeURLOpenClient urlOpenClient,
                 RaycastStaticSurfaceEffectClient staticSurfaceEffects, RuntimePromptClient prompts, MainExecutor& main,
                 WorkerPool& workers, const Clock& clock);

// Builds the import service, the repositories, the four runtimes (imported
// preferences, static actions, the authentication gate, then the import-native
// runtime), their registry, the live client and its coordinator.
[[nodiscard]] StorePlatform make(StorePlatformFactoryDependencies dependencies, LauncherPlatformActions platformActions,
                                 StoreLauncherHooks hooks);

} // namespace StorePlatformFactory

} // namespace kestrovane
