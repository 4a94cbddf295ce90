#pragma once

#include "KestrovaneShared/HTTPDataClient.hpp"
#include "KestrovaneShared/KestrovaneDirectories.hpp"
#include "KestrovaneShared/OnceCallable.hpp"
#include "LauncherFeature/Search/LauncherPlatformActions.hpp"
#include "Platform/Store/Import/RaycastJavaScriptBuildProcessClient.hpp"
#include "Platform/Store/JavaScript/GenericJSRuntimeClient.hpp"
#include "Platform/Store/Runtimes/RaycastStaticSurfaceEffectClient.hpp"
#include "StoreFeature/ExtensionRuntimeClients.hpp"
#include "StoreFeature/Import/RaycastImportProcessClient.hpp"
#include "StoreFeature/Runtimes/RuntimePromptClient.hpp"
#include "StoreFeature/StoreCoordinator.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace kestrovane {

class Clock;
class ExtensionRuntimeRegistry;
class ExtensionRuntimeRegistryProvider;
class MainExecutor;
class StoreFileSystem;
class WorkerPool;

// The desktop and the places the store graph is built over. The executor, the
// workers and the clock must outlive the graph.
struct StorePlatformFactoryDependencies {
    KestrovaneDirectories directories;
    // The one gate of every store file, shared with the native extensions.
    std::shared_ptr<const StoreFileSystem> fileSystem;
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
};

// The store graph, built once and kept for the life of the process.
struct StorePlatform {
    // Answers the import service's questions to the runtimes.
    std::shared_ptr<const ExtensionRuntimeRegistryProvider> registryProvider;
    // The runtimes in the order requests are offered to them.
    std::shared_ptr<const ExtensionRuntimeRegistry> registry;
    std::unique_ptr<StoreCoordinator> coordinator;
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
// `closeMainWindow` hides the launcher and calls its argument once it is hidden.
[[nodiscard]] StorePlatform make(StorePlatformFactoryDependencies dependencies, LauncherPlatformActions platformActions,
                                 std::function<void(OnceCallable<void()> hidden)> closeMainWindow);

} // namespace StorePlatformFactory

} // namespace kestrovane
