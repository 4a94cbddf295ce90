/*
 * Assembles the store: liveDependencies gathers the services of this desktop into one struct, and
 * make wires that struct into the import service, the runtimes, the catalogue and the coordinator.
 * The helpers above those two each build one part, and parts that must agree receive the same
 * object, such as the import service, the enablement repository or the JavaScript client. File
 * work that must not overlap goes through serial queues on the workers, and what the launcher has
 * to hear about is posted back to the main executor.
 */
#include "Platform/Store/StorePlatformFactory.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/SerialWorkQueue.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "Platform/Store/Import/LiveRaycastImportLock.hpp"
#include "Platform/Store/JavaScript/LiveGenericJSClipboardReader.hpp"
#include "Platform/Store/JavaScript/LiveGenericJSHostScriptPlaces.hpp"
#include "Platform/Store/JavaScript/LiveGenericJSRuntimeClient.hpp"
#include "Platform/Store/LiveStoreClient.hpp"
#include "Platform/Store/Runtimes/LiveLocalStorageLock.hpp"
#include "StoreFeature/Catalog/RaycastCatalogRepository.hpp"
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"
#include "StoreFeature/Import/RaycastImportFileSystem.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/Import/RaycastImportedCommandFactory.hpp"
#include "StoreFeature/JavaScript/GenericJSHostScript.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeLiveEffectClient.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeResultMapper.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeRegistryProvider.hpp"
#include "StoreFeature/Runtimes/RaycastAuthenticationRuntimeService.hpp"
#include "StoreFeature/Runtimes/RaycastExtensionRuntimeService.hpp"
#include "StoreFeature/Runtimes/RaycastPreferenceRuntimeService.hpp"
#include "StoreFeature/Runtimes/StoreExtensionStaticActionService.hpp"
#include "StoreFeature/Runtimes/StoreExtensionStorageRepository.hpp"
#include "StoreFeature/StoreCommandEnablementRepository.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

#include <cstdlib>

namespace kestrovane {
namespace {

// Replaces the default runtimeID of the service's Parts. The service answers only requests that
// carry its ID, so the service, its static handler, its command factory and its remote JSON
// handler and mapper below must all be given this same value.
constexpr auto importNativeRuntimeID = "raycast-import-native";

// The source cache's prunes run one at a time on the workers.
RaycastImportSourceCache makeSourceCache(const StorePlatformFactoryDependencies& dependencies,
                                         const SerialWorkQueue& pruneQueue) {
    // make ends up with two caches built here, one for the source resolver and one for the import
    // service, both over the same directories and import lock. They are handed the same queue so
    // that their prunes do not overlap. The addresses of clock and main are those of the objects
    // the struct refers to, not of the struct, so they stay valid after make returns as long as
    // those objects live.
    return RaycastImportSourceCache({.directories = dependencies.directories,
                                     .fileSystem = dependencies.fileSystem,
                                     .importLock = dependencies.importLock,
                                     .clock = &dependencies.clock,
                                     .retryExecutor = &dependencies.main,
                                     .pruneQueue = pruneQueue});
}

// Builds the service that installs imports. The provider is still empty when this runs, so nothing
// done during construction may ask the runtimes a question; the annotation client only holds the
// provider for later.
std::shared_ptr<const RaycastExtensionImportService>
makeImportService(const StorePlatformFactoryDependencies& dependencies,
                  const std::shared_ptr<const RaycastImportSourceResolver>& sourceResolver,
                  const SerialWorkQueue& pruneQueue,
                  const std::shared_ptr<const ExtensionRuntimeRegistryProvider>& registryProvider) {
    const auto& fileSystem = dependencies.fileSystem;
    // Imports go into "raycast-imports" below the store's root, so a root of /data gives
    // /data/raycast-imports. Transactions and JavaScript builds each draw a new UUID, which keeps
    // the working names of two attempts apart. The cancel callback comes from the same JavaScript
    // client that the import-native runtime uses; with another client the import service could not
    // end the sessions that runtime started.
    return std::make_shared<const RaycastExtensionImportService>(RaycastExtensionImportService::Collaborators{
        .directories = dependencies.directories,
        .nativeRuntimeAnnotations = ExtensionRuntimeAnnotationClient::live(registryProvider),
        .sourceResolver = sourceResolver,
        .sourceCache = std::make_shared<const RaycastImportSourceCache>(makeSourceCache(dependencies, pruneQueue)),
        .importTransaction = {.importsRoot = dependencies.directories.root / "raycast-imports",
                              .fileSystem = RaycastImportFileSystem::live(fileSystem),
                              .makeTransactionID = [] { return makeUuidString(); }},
        .javaScriptArtifactBuilder = {.process = dependencies.javaScriptBuildProcess,
                                      .files = RaycastJavaScriptArtifactFileClient::live(fileSystem),
                                      .makeBuildID = [] { return makeUuidString(); }},
        .fileSystem = fileSystem,
        .sourceBundleLoader = std::make_shared<const RaycastSourceBundleLoader>(fileSystem),
        .commandSourceAnalyzer = std::make_shared<const RaycastCommandSourceAnalyzer>(dependencies.clock),
        .metadataCache = std::make_shared<RaycastImportMetadataCache>(),
        .clock = &dependencies.clock,
        .hostScript = dependencies.javaScriptHostScript,
        .cancelJavaScriptSession = dependencies.javaScriptRuntime.cancel,
        .settingsWriter = dependencies.keptFiles.settings,
    });
}

// Builds the runtime for static actions. It needs the finished import service, because the storage
// repository is rooted at that service's imports folder.
std::shared_ptr<const ExtensionRuntime>
makeStaticActionService(const StorePlatformFactoryDependencies& dependencies,
                        const std::shared_ptr<const RaycastExtensionImportService>& importService) {
    // One runner is copied into both the service and its LocalStorage handler, so an effect
    // behaves the same whichever of them performs it. It keeps a pointer to the main executor,
    // which must outlive the runtime.
    const RaycastStaticEffectRunner effects{.textPasteboard = dependencies.textPasteboard,
                                            .effects = dependencies.staticSurfaceEffects,
                                            .mainExecutor = &dependencies.main};
    // The storage repository gets the lock that the JavaScript host also respects, plus the writer
    // for kept data. Giving it a different lock would let a static action and a running command
    // change the same LocalStorage file at once.
    return std::make_shared<const StoreExtensionStaticActionService>(StoreExtensionStaticActionService::Collaborators{
        .importService = importService,
        .effects = effects,
        .localStorageHandler = {.localStorageRepository = std::make_shared<const StoreExtensionStorageRepository>(
                                    importService->importsRoot(), dependencies.fileSystem,
                                    dependencies.localStorageLock, dependencies.keptFiles.data),
                                .effects = effects},
        .prompts = dependencies.prompts,
    });
}

// Subtitles are written one at a time on the workers; the launcher lists the
// commands again once one is written.
std::function<void(const std::string&, const std::string&, const std::optional<std::string>&)>
commandSubtitleWriter(const StorePlatformFactoryDependencies& dependencies, const std::filesystem::path& importsRoot,
                      std::function<void()> changed) {
    // The returned function owns its queue, writer, folder and callback, but holds main by
    // reference, so the executor must outlive it. Keeping the queue inside the function means that
    // successive calls share it, which is what keeps the writes in order.
    return [queue = SerialWorkQueue(dependencies.workers), &main = dependencies.main,
            writer = dependencies.keptFiles.data, importsRoot, changed = std::move(changed)](
               const std::string& importID, const std::string& command, const std::optional<std::string>& subtitle) {
        // The job takes copies of everything it uses, since the caller's strings may be gone by
        // the time a worker runs it. The folder is the import's own: an importID of "abc" gives
        // the folder abc below importsRoot.
        queue.submit([&main, writer, folder = importsRoot / importID, command, subtitle, changed] {
            try {
                // A false answer ends the job without a refresh, so the launcher does not list its
                // commands again for it.
                if (!writeCommandSubtitle(*writer, folder, command, subtitle)) {
                    return;
                }
            } catch (const std::exception& error) {
                // The failure ends here: the caller has already returned and cannot be told, so it
                // is logged and the rows are left as they were.
                Logger("Store").error("the subtitle of " + command + " was not saved: " + error.what());
                return;
            }
            // The hook belongs to the launcher and must be called on the main thread, while this
            // code runs on a worker. It is reached only after a successful write, so the refreshed
            // rows can read the new subtitle.
            main.post([changed] { changed(); });
        });
    };
}

// Called for the preference runtime and again for the import-native runtime. Both factories are
// built from the same imports folder and file system, so the two runtimes describe a command in
// the same way.
RaycastImportedCommandFactory importedCommandFactory(const StorePlatformFactoryDependencies& dependencies,
                                                     const RaycastExtensionImportService& importService) {
    return {.importsRoot = importService.importsRoot(),
            .fileSystem = dependencies.fileSystem,
            .imageResolver = {.fileSystem = dependencies.fileSystem}};
}

// The launcher's row for an imported command, as its search lists it.
auto importedCommandRow(RaycastImportedCommandFactory commands) {
    // The factory is moved into the lambda, so the returned callable depends on no local of its
    // maker and can be stored in a runtime.
    return
        [commands = std::move(commands)](const StoreInstalledExtension& summary, const StoreExtensionCommand& command) {
            // Only the command's name is used; the factory finds the command again in the summary,
            // so a name the summary does not hold is the factory's case to answer.
            return commands.commandNamed(summary, command.name);
        };
}

// Builds the runtime that runs imported commands, both from static translations and in JavaScript
// sessions. Hooks are taken by value because their three callbacks are moved into three different
// places; each is moved once, so the order of the fields does not matter to them.
std::shared_ptr<const ExtensionRuntime>
makeImportNativeRuntime(const StorePlatformFactoryDependencies& dependencies,
                        const std::shared_ptr<const RaycastExtensionImportService>& importService,
                        const std::shared_ptr<const StoreCommandEnablementRepository>& enablement,
                        StoreLauncherHooks hooks) {
    // This one factory is copied into the icon callback and the row callback below, so a command's
    // icon and its row come from the same source.
    const auto commands = importedCommandFactory(dependencies, *importService);
    // The pasteboard and URL clients are copied into several of these parts, so a copy or an
    // opened link takes the same route from a static surface, a remote list or a JavaScript
    // session.
    return std::make_shared<const RaycastExtensionRuntimeService>(RaycastExtensionRuntimeService::Parts{
        .runtimeID = importNativeRuntimeID,
        .importService = importService,
        .staticSurfaceHandler = {.runtimeID = importNativeRuntimeID,
                                 .textPasteboard = dependencies.textPasteboard,
                                 .formInputResolver = {.prompts = dependencies.prompts},
                                 .effects = dependencies.staticSurfaceEffects},
        .staticSurfaceCommandFactory = {.runtimeID = importNativeRuntimeID,
                                        .commandIconPath =
                                            [commands](const StoreInstalledExtension& extension,
                                                       const StoreExtensionCommand& command) {
                                                // The factory takes the command first and the
                                                // extension second, the reverse of this callback's
                                                // own parameters.
                                                return commands.iconPath(command, extension);
                                            }},
        .remoteJSONHandler = {.runtimeID = importNativeRuntimeID,
                              .importService = importService,
                              .textPasteboard = dependencies.textPasteboard,
                              .httpDataClient = dependencies.httpDataClient,
                              .urlOpenClient = dependencies.urlOpenClient,
                              .commandMapper = {importNativeRuntimeID}},
        .supportResolver = RaycastExtensionRuntimeSupportResolver(),
        .javaScriptRuntime = dependencies.javaScriptRuntime,
        .javaScriptMapper = GenericJSRuntimeSnapshotMapper::importNative(),
        .javaScriptEffects =
            liveGenericJSRuntimeEffectClient(dependencies.main, {.openURL = dependencies.urlOpenClient.open,
                                                                 .copyText = dependencies.textPasteboard.copyText,
                                                                 .pasteText = dependencies.textPasteboard.pasteText,
                                                                 .hidePanel = std::move(hooks.closeMainWindow)}),
        .clipboardReader = &liveGenericJSClipboardReader,
        .setCommandSubtitle =
            commandSubtitleWriter(dependencies, importService->importsRoot(), std::move(hooks.importedCommandsChanged)),
        .showExtensionSettings =
            [&main = dependencies.main, show = std::move(hooks.showExtensionSettings)](
                const std::string& importID, const std::optional<std::string>& command) {
                // A request can come from any thread, so showing the page is left to the main
                // executor and happens after this call returns. The ID and command are captured as
                // copies because the references end with the call.
                main.post([show, importID, command] { show(importID, command); });
            },
        .importedCommandRow = importedCommandRow(commands),
        .isCommandEnabled =
            [enablement](const std::string& importID, const std::string& command) {
                // The repository is asked at each call rather than once at construction, so a
                // command switched off in settings is refused without rebuilding the runtime.
                return enablement->isCommandEnabled(importID, command);
            },
        .mainExecutor = &dependencies.main,
        .clock = &dependencies.clock,
    });
}

} // namespace

// Fills the struct for a real desktop. main, workers and clock are kept as references, so they
// must outlive the result and all that make builds from it. keptFiles is not set here and keeps
// its default from the header; a caller that needs other writers assigns them before calling make.
StorePlatformFactoryDependencies StorePlatformFactory::liveDependencies(
    std::shared_ptr<const StoreFileSystem> fileSystem, HTTPDataClient http,
    ExtensionRuntimePasteboardClient textPasteboard, ExtensionRuntimeURLOpenClient urlOpenClient,
    RaycastStaticSurfaceEffectClient staticSurfaceEffects, RuntimePromptClient prompts, MainExecutor& main,
    WorkerPool& workers, const Clock& clock) {
    // Null when PATH is unset, which must be tested before a string is made from it. An unset PATH
    // is passed on as no value, while one that is set but empty is passed on as an empty string.
    const char* searchPath = std::getenv("PATH");
    // fileSystem must not be null, as it is dereferenced here. The struct below takes its own
    // share of the same pointer.
    auto javaScriptRuntime = liveGenericJSRuntimeClient(main, workers, *fileSystem);
    // Gives the JavaScript build the user's home and data folders as further places for its tools,
    // besides the search path.
    const auto environment = XdgEnvironment::fromProcessEnvironment();
    // The host script is a function rather than a path, so the lookup runs whenever it is called
    // and not while the struct is being filled. A build client is always supplied here, although
    // the field may be empty in a struct made elsewhere.
    return {
        .directories = KestrovaneDirectories::live(),
        .fileSystem = fileSystem,
        .importLock = std::make_shared<const LiveRaycastImportLock>(),
        .localStorageLock = std::make_shared<const LiveLocalStorageLock>(),
        .httpDataClient = std::move(http),
        .git = RaycastImportProcessClient::live(liveProcessExecutor(), "https"),
        .javaScriptBuildProcess = RaycastJavaScriptBuildProcessClient::live(
            liveProcessExecutor(), fileSystem,
            searchPath != nullptr ? std::optional<std::string>(searchPath) : std::nullopt,
            RaycastJavaScriptToolPlaces{.home = environment.home, .dataHome = environment.dataHome}),
        .javaScriptHostScript =
            [fileSystem] { return findApplicationGenericJSHostScript(liveGenericJSHostScriptPlaces(), *fileSystem); },
        .javaScriptRuntime = std::move(javaScriptRuntime),
        .textPasteboard = std::move(textPasteboard),
        .urlOpenClient = std::move(urlOpenClient),
        .staticSurfaceEffects = std::move(staticSurfaceEffects),
        .prompts = std::move(prompts),
        .main = main,
        .workers = workers,
        .clock = clock,
    };
}

// The steps depend on each other in this order: the resolver and the provider come before the
// import service, the import service before the runtimes, and the registry before the client.
// dependencies is read until the client is built, so no field of it may be moved from on the way.
StorePlatform StorePlatformFactory::make(StorePlatformFactoryDependencies dependencies,
                                         LauncherPlatformActions platformActions, StoreLauncherHooks hooks) {
    // The import service asks the runtimes about what it imports, and the runtimes
    // read imports through it: the registry reaches it through the provider, filled last.
    const auto registryProvider = std::make_shared<ExtensionRuntimeRegistryProvider>();
    // Shared by the cache made for the resolver and the one made inside makeImportService; a queue
    // for each would let their prunes run side by side.
    const SerialWorkQueue pruneQueue(dependencies.workers);
    // This resolver is handed to both the import service and the store client, so a source is
    // resolved by the same rules wherever it is asked for.
    const auto sourceResolver = std::make_shared<const RaycastImportSourceResolver>(
        RaycastImportSourceResolver::Collaborators{.directories = dependencies.directories,
                                                   .httpClient = dependencies.httpDataClient,
                                                   .processClient = dependencies.git,
                                                   .fileSystem = dependencies.fileSystem,
                                                   .cache = makeSourceCache(dependencies, pruneQueue)});
    // From here until the store call below, the service exists but its provider has no runtimes,
    // so no import may start in between.
    const auto importService = makeImportService(dependencies, sourceResolver, pruneQueue, registryProvider);
    // Settings turn commands off; a command launched by another is refused then too.
    const auto enablement = std::make_shared<StoreCommandEnablementRepository>(
        importService->importsRoot(), dependencies.fileSystem, dependencies.keptFiles.settings);
    // The order is part of the behaviour, as requests are offered to the runtimes from first to
    // last. The import-native runtime stays at the end so that the preference, static action and
    // authentication runtimes can answer a request before its code is run. hooks is moved because
    // nothing after this needs it.
    const auto registry = std::make_shared<const ExtensionRuntimeRegistry>(ExtensionRuntimeRegistry::Runtimes{
        std::make_shared<const RaycastPreferenceRuntimeService>(
            importService, importedCommandRow(importedCommandFactory(dependencies, *importService))),
        makeStaticActionService(dependencies, importService),
        std::make_shared<const RaycastAuthenticationRuntimeService>(importService, dependencies.fileSystem),
        makeImportNativeRuntime(dependencies, importService, enablement, std::move(hooks)),
    });
    // Closes the circle between the import service and the runtimes. It has to come before the
    // client is built and used, since a later import asks the provider about its commands.
    registryProvider->store(*registry);

    // Uses the same git client as the source resolver. The executor, workers and clock are passed
    // as pointers to the objects the struct refers to, so the catalogue does not depend on the
    // struct itself.
    const auto catalog = std::make_shared<const RaycastCatalogRepository>(
        RaycastCatalogRepository::Collaborators{.directories = dependencies.directories,
                                                .fileSystem = dependencies.fileSystem,
                                                .git = dependencies.git,
                                                .clock = &dependencies.clock,
                                                .workers = &dependencies.workers,
                                                .mainExecutor = &dependencies.main});
    // The client gets the very objects the runtimes were built with. A separate enablement
    // repository or registry here could leave the settings and the running commands with different
    // views of the same import.
    auto client = liveStoreClient({
        .environment = {.directories = dependencies.directories,
                        .importService = importService,
                        .sourceResolver = sourceResolver,
                        .commandEnablementRepository = enablement,
                        .runtimeRegistry = registry,
                        .fileSystem = dependencies.fileSystem},
        .catalog = catalog,
        .platformActions = std::move(platformActions),
        .main = dependencies.main,
        .workers = dependencies.workers,
        .clock = dependencies.clock,
    });
    // The coordinator becomes the sole owner of the client. The folder is read from the import
    // service rather than put together again, so users of the result look where the service keeps
    // its imports.
    return {.registryProvider = registryProvider,
            .registry = registry,
            .coordinator = std::make_unique<StoreCoordinator>(std::move(client)),
            .importsRoot = importService->importsRoot()};
}

} // namespace kestrovane
