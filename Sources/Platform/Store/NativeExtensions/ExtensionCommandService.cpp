/*
 * Asks extension child processes for their commands and actions and has them run what is chosen. A
 * load discovers manifests in the background, replaces the known set, then queries the extensions
 * a few at a time and delivers one sorted list. Actions and runs look the extension up in that
 * known set, so they find nothing until a load has filled it. Processes are started on demand,
 * kept by extension ID and replaced once they no longer run.
 */
#include "Platform/Store/NativeExtensions/ExtensionCommandService.hpp"

#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "StoreFeature/NativeExtensions/ExtensionCommandMapping.hpp"
#include "StoreFeature/NativeExtensions/ExtensionDiscovery.hpp"
#include "StoreFeature/NativeExtensions/ExtensionProtocol.hpp"
#include "StoreFeature/NativeExtensions/ExtensionServiceError.hpp"

namespace kestrovane {
namespace {

// Runs `completion` with `value` in a task of its own unless `token` was cancelled.
template <typename Value>
void deliver(MainExecutor& main, const CancellationToken& token, OnceCallable<void(Value)> completion, Value value) {
    // The token is checked when the task runs and not when it is posted, so a cancellation in
    // between still holds the answer back.
    main.post([token, completion = std::move(completion), value = std::move(value)]() mutable {
        if (!token.isCancelled()) {
            completion(std::move(value));
        }
    });
}

} // namespace

// One command load: the extensions in name order, the next one to ask, how many
// answers are outstanding and what came back so far.
struct ExtensionCommandService::Load {
    // Held through a shared pointer by the callback of each outstanding request, so it lives until
    // the last of them is gone. The manifests are a copy, which a later load replacing the known
    // set does not disturb.
    std::vector<ExtensionManifest> manifests;
    std::size_t next = 0;
    std::size_t outstanding = 0;
    std::vector<LauncherCommand> commands;
    CancellationToken token;
    OnceCallable<void(std::vector<LauncherCommand>)> completion;
};

ExtensionCommandService::ExtensionCommandService(KestrovaneDirectories directories, const StoreFileSystem& fileSystem,
                                                 MainExecutor& main, WorkerPool& pool)
    : directories_(std::move(directories)), fileSystem_(fileSystem), main_(main), pool_(pool) {}

ExtensionCommandService::~ExtensionCommandService() {
    processes_.clear(); // each stops its child; children_ then waits for them
}

// Indexing creates an empty entry for an unknown ID, so a first use and a stopped process take the
// same path. The returned reference holds only until the entry is replaced or erased; use it at
// once and do not keep it.
NativeExtensionProcess& ExtensionCommandService::process(const ExtensionManifest& manifest) {
    auto& entry = processes_[manifest.id];
    if (!entry || !entry->isRunning()) {
        entry = std::make_unique<NativeExtensionProcess>(manifest, main_, pool_, children_);
    }
    return *entry;
}

void ExtensionCommandService::replaceManifests(const std::vector<ExtensionManifest>& manifests) {
    auto table = ExtensionCommandMapping::manifestsByID(manifests);
    // A process survives only if its extension is still present with an equal manifest. If "a" and
    // "b" have processes and the new set holds a changed "a" and a new "c", both processes are
    // stopped, and new ones for "a" and "c" start when first asked.
    std::erase_if(processes_, [&table](const auto& entry) {
        const auto found = table.find(entry.first);
        const bool stale = found == table.end() || found->second != entry.second->manifest();
        if (stale) {
            entry.second->stop(); // what waits on it fails rather than waiting forever
        }
        return stale;
    });
    // Replaced last, since the comparison above reads the new table.
    manifests_ = std::move(table);
}

void ExtensionCommandService::loadCommands(const CancellationToken& token,
                                           OnceCallable<void(std::vector<LauncherCommand>)> completion) {
    // The search for manifests reads the disk, so it runs on the pool with its own copy of the
    // root path.
    runInBackground<std::vector<ExtensionManifest>>(
        pool_, main_, token,
        [root = directories_.root, &fileSystem = fileSystem_](const CancellationToken&) {
            return ExtensionDiscovery::loadManifests(ExtensionDiscovery::extensionRoots(root, fileSystem), fileSystem);
        },
        [self = weakFactory_.reference(), token,
         completion = std::move(completion)](std::vector<ExtensionManifest> manifests) mutable {
            // If the service has been destroyed meanwhile, the load ends here and its completion
            // is not called.
            if (auto* service = self.get()) {
                service->listCommands(std::move(manifests), token, std::move(completion));
            }
        });
}

void ExtensionCommandService::listCommands(std::vector<ExtensionManifest> manifests, const CancellationToken& token,
                                           OnceCallable<void(std::vector<LauncherCommand>)> completion) {
    // Has to come before the load is filled, because the ordered list is taken from the table this
    // call replaces.
    replaceManifests(manifests);
    auto load = std::make_shared<Load>();
    load->manifests = ExtensionCommandMapping::inNameOrder(manifests_);
    load->token = token;
    load->completion = std::move(completion);
    // Fills the first slots up to the limit; after that each answer starts the next listing. If
    // the limit were 2 with 3 extensions, two start here and the third waits for the first answer.
    while (load->outstanding < maximumListingsInFlight && load->next < load->manifests.size()) {
        startNextListing(load);
    }
    // With no extensions there is no callback to finish the load, so the empty list is delivered
    // from here.
    if (load->manifests.empty()) {
        deliver(main_, token, std::move(load->completion), std::vector<LauncherCommand>{});
    }
}

void ExtensionCommandService::startNextListing(const std::shared_ptr<Load>& load) {
    // The index moves on before the request is made, so no extension is asked twice in one load.
    // The callback captures a copy of the manifest.
    const auto& manifest = load->manifests[load->next++];
    ++load->outstanding;
    process(manifest).request(
        ExtensionMethod::listCommands, nlohmann::json::object(),
        [self = weakFactory_.reference(), load, manifest](AsyncResult<nlohmann::json> outcome) {
            auto* service = self.get();
            if (service == nullptr) {
                return;
            }
            // Every answer frees its slot, failed ones included, so a broken extension cannot keep
            // the load open.
            --load->outstanding;
            try {
                if (!outcome.failed()) {
                    for (const auto& command : decodeExtensionCommandList(outcome.value())) {
                        load->commands.push_back(ExtensionCommandMapping::launcherCommand(command, manifest));
                    }
                }
            } catch (const std::exception&) {
                // a listing that does not decode adds nothing
            }
            // The load finishes only when nothing is left to start and nothing is outstanding,
            // which happens once. With a limit of 2 and 3 extensions, the first answer lowers the
            // count to 1 and starts the third, the second lowers it to 1, and the last reaches 0
            // and delivers.
            if (load->next < load->manifests.size()) {
                service->startNextListing(load);
            } else if (load->outstanding == 0) {
                // Commands were added in the order the answers came in, which varies from load to
                // load, so they are sorted before delivery.
                ExtensionCommandMapping::sortByPriority(load->commands);
                deliver(service->main_, load->token, std::move(load->completion), std::move(load->commands));
            }
        });
}

void ExtensionCommandService::actions(const LauncherCommand& command, const CancellationToken& token,
                                      OnceCallable<void(std::vector<LauncherAction>)> completion) {
    const auto* request = command.execution().action.as<ExtensionCommandRequest>();
    // A command that is not an extension's and one whose extension is no longer known both end at
    // the same iterator, so a single check gives an empty list for either.
    const auto manifest = request ? manifests_.find(request->extensionID) : manifests_.end();
    if (manifest == manifests_.end()) {
        deliver(main_, token, std::move(completion), std::vector<LauncherAction>{});
        return;
    }
    // The callback keeps copies of the manifest and the request, since a new load may replace the
    // table, and the caller's command may be gone, before the answer arrives.
    process(manifest->second)
        .request(ExtensionMethod::listActions, extensionActionListParams(request->commandID),
                 [token, completion = std::move(completion), manifest = manifest->second, request = *request,
                  dismisses = command.execution().dismissesLauncher](AsyncResult<nlohmann::json> outcome) mutable {
                     std::vector<LauncherAction> actions;
                     try {
                         if (!outcome.failed()) {
                             for (const auto& action : decodeExtensionActionList(outcome.value())) {
                                 actions.push_back(
                                     ExtensionCommandMapping::launcherAction(action, manifest, request, dismisses));
                             }
                         }
                     } catch (const std::exception&) {
                         // Also drops actions converted before the exception, so the list is
                         // either whole or empty.
                         actions.clear(); // an answer that does not decode gives no actions
                     }
                     if (!token.isCancelled()) {
                         completion(std::move(actions));
                     }
                 });
}

void ExtensionCommandService::run(const ExtensionCommandRequest& request, const CancellationToken& token,
                                  OnceCallable<void(AsyncResult<std::optional<std::string>>)> completion) {
    const auto manifest = manifests_.find(request.extensionID);
    if (manifest == manifests_.end()) {
        // Even this immediate failure is posted, so the completion does not run inside the
        // caller's own call.
        deliver(main_, token, std::move(completion),
                AsyncResult<std::optional<std::string>>(AsyncFailure(
                    ExtensionServiceError(ExtensionServiceError::Kind::missingExtension, request.extensionID).what())));
        return;
    }
    process(manifest->second)
        .request(ExtensionMethod::run, extensionRunParams(request.commandID, request.actionID),
                 [token, completion = std::move(completion)](AsyncResult<nlohmann::json> outcome) mutable {
                     // The request has already been sent by now; cancelling withholds the answer
                     // but does not take the run back.
                     if (token.isCancelled()) {
                         return;
                     }
                     // Three outcomes become one result: a failed request is passed on, a decoded
                     // answer gives its optional message, and an answer that does not decode
                     // becomes a failure with the exception's description.
                     auto message = [&]() -> AsyncResult<std::optional<std::string>> {
                         if (outcome.failed()) {
                             return outcome.failure();
                         }
                         try {
                             return decodeExtensionRunMessage(outcome.value());
                         } catch (const std::exception&) {
                             return AsyncFailure::describing(std::current_exception());
                         }
                     }();
                     completion(std::move(message));
                 });
}

// The manifests are kept, so a later request starts a fresh process for its extension without
// another load.
void ExtensionCommandService::stopAll() {
    for (const auto& [id, process] : processes_) {
        process->stop();
    }
    processes_.clear();
}

} // namespace kestrovane
