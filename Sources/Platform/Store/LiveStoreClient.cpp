/*
 * Wires the store client's operations to the import service, the enablement repository, the
 * runtime registry and the catalogue. The closures share one constant bundle of these parts
 * through a shared pointer, so it lives as long as a copy of the client does. Short operations run
 * directly on the caller's thread, while imports and store pages are handed to the worker pool.
 * Answers from there and from the registry hop back to the main executor before the caller's
 * completion runs.
 */
#include "Platform/Store/LiveStoreClient.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "StoreFeature/Catalog/RaycastCatalogRepository.hpp"
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"
#include "StoreFeature/Import/RaycastImportInputNormalizer.hpp"
#include "StoreFeature/Import/RaycastImportPresentationFactory.hpp"
#include "StoreFeature/Import/RaycastImportedCommandFactory.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeRegistry.hpp"
#include "StoreFeature/StoreCommandEnablementRepository.hpp"
#include "StoreFeature/StoreExtensionFormCodec.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

namespace kestrovane {
namespace {

// What the operations share; captured by every closure.
struct LiveStore {
    // Its members are shared pointers apart from the directories, so copying it shares the
    // services rather than duplicating them.
    StoreRuntimeEnvironment environment;
    std::shared_ptr<const RaycastCatalogRepository> catalog;
    LauncherPlatformActions platformActions;
    // Held by reference, as are the workers and the clock, so these three must outlive every copy
    // of the client and every task still queued with them.
    MainExecutor& main;
    WorkerPool& workers;
    const Clock& clock;

    [[nodiscard]] std::filesystem::path extensionsFolder() const { return environment.directories.root / "extensions"; }

    // Built afresh for each use from the import service's current root. It shares the file system
    // with the rest of the store, so its file checks go through the same object.
    [[nodiscard]] RaycastImportedCommandFactory commandFactory() const {
        return {.importsRoot = environment.importService->importsRoot(),
                .fileSystem = environment.fileSystem,
                .imageResolver = RaycastLocalImageResolver(environment.fileSystem)};
    }

    // Returns nullopt when the text is not something that can be imported. A candidate counts as a
    // local source when the source resolver finds one for it, and the caller chooses which local
    // paths are considered at all.
    [[nodiscard]] std::optional<std::string> normalized(const std::string& text,
                                                        RaycastImportInputNormalizer::LocalPaths localPaths) const {
        return RaycastImportInputNormalizer::normalize(text, localPaths, [this](const std::string& candidate) {
            return environment.sourceResolver->localSource(candidate).has_value();
        });
    }

    void open(const std::filesystem::path& folder, StoreClient::FolderAnswer answer) const {
        platformActions.workspace.open(fileURL(folder.string()), std::move(answer));
    }

    // The catalogue's update, answered with its outcome and a reload of the store's rows.
    void updateCatalogue(const CancellationToken& token, StoreCompletion<ExtensionRuntimeResult> completion) const {
        // A failure is passed on as it is. On success the catalogue's text becomes the result's
        // message, and the refresh effect is added so that the rows on show are loaded again.
        catalog->update(token, [completion = std::move(completion)](AsyncResult<std::string> outcome) mutable {
            if (outcome.failed()) {
                completion(outcome.failure());
                return;
            }
            completion(ExtensionRuntimeResult{.message = std::move(outcome.value()),
                                              .effects = {ExtensionRuntimeEffect::refreshScope}});
        });
    }

    // `completion` on the main thread with what the work answered.
    template <typename T> StoreCompletion<T> onMain(StoreCompletion<T> completion) const {
        // The wrapper captures the executor itself and not this object, so it stays usable even
        // after the bundle is gone. The completion is moved into the posted task, which makes the
        // wrapper good for a single call.
        return [&main = main, completion = std::move(completion)](AsyncResult<T> result) mutable {
            main.post([completion = std::move(completion), result = std::move(result)]() mutable {
                completion(std::move(result));
            });
        };
    }
};

} // namespace

StoreClient liveStoreClient(const LiveStoreClientDependencies& dependencies) {
    // The bundle is constant, so no closure can swap a service for another. The services behind
    // its pointers can still change their own state, as the enablement repository does.
    const auto store = std::make_shared<const LiveStore>(LiveStore{
        .environment = dependencies.environment,
        .catalog = dependencies.catalog,
        .platformActions = dependencies.platformActions,
        .main = dependencies.main,
        .workers = dependencies.workers,
        .clock = dependencies.clock,
    });
    // This reference is for use while the client is being put together. A closure that needs
    // something from it later must copy that out, as the form closure does with the import
    // service.
    const auto& environment = store->environment;
    return {
        .ensureDirectories =
            [store] {
                // The two folders are independent: failing to make the first is swallowed, and the
                // imports folder is still attempted. That second call stands outside the try, so
                // an exception from it would reach the caller.
                try {
                    store->environment.fileSystem->createDirectory(store->extensionsFolder());
                } catch (const std::exception&) {
                    // The folder is made again when an extension is installed into it.
                }
                store->environment.sourceResolver->ensureImportsDirectory();
            },
        .openExtensionsDirectory =
            [store](StoreClient::FolderAnswer answer) { store->open(store->extensionsFolder(), std::move(answer)); },
        .openImportsDirectory =
            [store](StoreClient::FolderAnswer answer) {
                store->open(store->environment.importService->importsRoot(), std::move(answer));
            },
        .openImportDirectory =
            [store](const StoreInstalledExtension& extension, StoreClient::FolderAnswer answer) {
                store->open(extension.importDirectory, std::move(answer));
            },
        .readClipboard = [store] { return store->platformActions.pasteboard.readString(); },
        .normalizeImportInput =
            [store](const std::string& text) {
                // Text given for an import may name any kind of local path, unlike a search query,
                // which is held to rooted ones further down.
                return store->normalized(text, RaycastImportInputNormalizer::LocalPaths::any);
            },
        .importingDetail = &RaycastImportPresentationFactory::importingDetail,
        .importResultDetail = &RaycastImportPresentationFactory::importResultDetail,
        .importFailureDetail =
            [store](const std::string& input, const std::exception& error) {
                // The clock is read when the failure is described and not when the client is
                // built, so the detail carries the time of the failure.
                return RaycastImportPresentationFactory::importFailureDetail(input, error, store->clock.wallNow());
            },
        .importExtension =
            [store](const std::string& input, const CancellationToken& token,
                    StoreCompletion<StoreInstalledExtension> completion) {
                // The input and the token are copied because the caller's references may be gone
                // by the time a worker picks the task up.
                store->workers.submit([store, input, token, completion = std::move(completion)]() mutable {
                    // The function called on the spot turns both ways out of the import, a value
                    // or an exception, into one result. Nothing derived from std::exception leaves
                    // the worker task, and the completion is still called after a failed import.
                    auto result = [&]() -> AsyncResult<StoreInstalledExtension> {
                        try {
                            return store->environment.importService->importExtension(input, token);
                        } catch (const std::exception&) {
                            return AsyncFailure::describing(std::current_exception());
                        }
                    }();
                    store->main.post([store, result = std::move(result), completion = std::move(completion)]() mutable {
                        // Only a successful result has an id to forget. This comes before the
                        // completion so that a caller asking about the extension's commands from
                        // there does not get an answer remembered from an earlier copy.
                        if (!result.failed()) {
                            // The new folder's enablement file is read afresh.
                            store->environment.commandEnablementRepository->forget(result.value().id);
                        }
                        completion(std::move(result));
                    });
                });
            },
        .loadImportedSummaries = [store] { return store->environment.importService->loadImportedSummaries(); },
        .loadImportedCommands =
            [store](const std::vector<StoreInstalledExtension>& extensions) {
                // Must be called on the main thread, since the registry is consulted here directly
                // and without a hop.
                assertMainThread();
                auto commands = store->commandFactory().commands(extensions);
                const auto& runtimes = *store->environment.runtimeRegistry;
                // Taken by reference so that the assignment replaces the entry in the vector. Each
                // command is exchanged for a version whose opening action depends on whether a
                // runtime can show a native view for it. The order and number of commands stay the
                // same.
                for (auto& command : commands) {
                    command = RaycastImportedCommandFactory::withRuntimeOpeningAction(
                        command, [&runtimes](const StoreExtensionCommandRequest& request) {
                            return runtimes.canOpenNativeView(request);
                        });
                }
                return commands;
            },
        .removeImportedExtension =
            [store](const std::string& importID) {
                // The files go first. If removing them throws, the next line is not reached and
                // the remembered enablement stays with the extension that is still there.
                store->environment.importService->removeImportedExtension(importID);
                store->environment.commandEnablementRepository->forget(importID);
            },
        .preferences =
            [store](const StoreInstalledExtension& extension) {
                return store->environment.importService->preferences(extension);
            },
        .preferenceValues =
            [store](const std::string& importID) {
                return store->environment.importService->preferenceValues(importID);
            },
        .writePreferenceValues =
            [store](const StoreClient::PreferenceValues& values, const std::string& importID) {
                store->environment.importService->writePreferenceValues(values, importID);
            },
        .isCommandEnabled =
            [store](const std::string& importID, const std::string& commandName) {
                // Enablement belongs to the pair of import and command, so commands with the same
                // name in two extensions are switched separately.
                return store->environment.commandEnablementRepository->isCommandEnabled(importID, commandName);
            },
        .setCommandEnabled =
            [store](bool enabled, const std::string& importID, const std::string& commandName) {
                store->environment.commandEnablementRepository->setCommandEnabled(enabled, importID, commandName);
            },
        .reportURL =
            [store](const StoreExtensionCommandRequest& request) {
                return fileURL(store->commandFactory().reportURL(request));
            },
        .importedCommandMode = [store](const StoreExtensionCommandRequest& request) -> std::optional<std::string> {
            // Main thread only. The summary is looked up again on every call, so a removed
            // extension gives nullopt rather than an old mode.
            assertMainThread();
            const auto extension = store->environment.importService->loadImportedSummary(request.importID);
            if (!extension) {
                return std::nullopt;
            }
            // The request's command ID is matched against the command's name, and the first match
            // wins. With commands "list" and "add", a request for "add" passes over the first and
            // returns the second one's mode, while "edit" falls through to nullopt.
            for (const auto& command : extension->commands) {
                if (command.name == request.commandID) {
                    return command.mode;
                }
            }
            return std::nullopt;
        },
        .importCommand = [store](const std::string& query) -> std::optional<LauncherCommand> {
            // A query is ordinary search text, so only rooted paths are considered as local
            // sources here. Otherwise a word typed to search could match a file or folder of that
            // name and offer an import.
            const auto input = store->normalized(query, RaycastImportInputNormalizer::LocalPaths::rootedOnly);
            return input ? std::optional(RaycastImportPresentationFactory::importCommand(*input)) : std::nullopt;
        },
        .actions =
            [store](const LauncherCommand& command) {
                // The order is fixed: runtime actions, then those of the import service, then
                // those of the catalogue. If they give 2, 1 and 0 actions, the result holds 3,
                // with the runtime's two in front.
                auto actions = store->environment.runtimeRegistry->actions(command);
                for (auto&& group :
                     {store->environment.importService->actions(command), RaycastCatalogRepository::actions(command)}) {
                    actions.insert(actions.end(), group.begin(), group.end());
                }
                return actions;
            },
        .canOpenNativeView =
            [store](const StoreExtensionCommandRequest& request) {
                return store->environment.runtimeRegistry->canOpenNativeView(request);
            },
        .runtimeCommands =
            [store](const StoreExtensionCommandRequest& request, const CancellationToken&,
                    StoreCompletion<std::optional<StoreClient::Commands>> completion) {
                // The registry may answer from a thread of its own choosing; the wrapper brings
                // that answer to the main thread.
                store->environment.runtimeRegistry->commands(request, store->onMain(std::move(completion)));
            },
        .runNative =
            [store](const ExtensionRuntimeRequest& request, const CancellationToken& token,
                    StoreCompletion<ExtensionRuntimeResult> completion) {
                // A catalogue update arrives as an ordinary runtime request, so it has to be
                // picked out before the registry sees it. The return matters too: the completion
                // has been moved away and must not be handed on a second time.
                if (RaycastCatalogRepository::isUpdateRequest(request)) {
                    store->updateCatalogue(token, std::move(completion));
                    return;
                }
                store->environment.runtimeRegistry->run(request, store->onMain(std::move(completion)));
            },
        .cancelRuntime =
            [store](const StoreExtensionCommandRequest& request, OnceCallable<void()> completion) {
                // The closure takes the executor by reference and owns the completion, so the
                // caller hears of the cancellation in a main-thread task and not from inside the
                // registry's call.
                store->environment.runtimeRegistry->cancel(
                    request, [&main = store->main, completion = std::move(completion)]() mutable {
                        main.post(std::move(completion));
                    });
            },
        .holdRuntime = [store](const StoreExtensionCommandRequest& request,
                               bool held) { store->environment.runtimeRegistry->hold(request, held); },
        .loadStorePage =
            [store](const std::string& query, int offset, int limit, const CancellationToken& token,
                    StoreCompletion<StorePage> completion) {
                // The installed extensions are read on the calling thread before the hop. The
                // worker then owns a list of its own, which a later import or removal does not
                // alter while the page is worked out.
                auto installed = store->environment.importService->loadImportedSummaries();
                store->workers.submit([store, query, offset, limit, installed = std::move(installed), token,
                                       completion = std::move(completion)]() mutable {
                    // The catalogue takes over the list and the completion, which is wrapped
                    // because this runs on a worker and the answer is due on the main thread.
                    store->catalog->loadStorePage(query, offset, limit, std::move(installed), token,
                                                  store->onMain(std::move(completion)));
                });
            },
        .resolveForm =
            [codec = StoreExtensionFormCodec([importService = environment.importService](const std::string& importID) {
                 // The codec is built once with the client and looks the extension up again for
                 // each form. It owns a pointer to the import service alone, so it does not depend
                 // on the shared bundle.
                 return importService->loadImportedSummary(importID);
             })](const StoreExtensionFormRequest& request) { return codec.resolve(request); },
    };
}

} // namespace kestrovane
