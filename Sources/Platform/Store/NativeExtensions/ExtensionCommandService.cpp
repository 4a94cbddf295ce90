#include "Platform/Store/NativeExtensions/ExtensionCommandService.hpp"

#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/NativeExtensions/ExtensionDiscovery.hpp"
#include "StoreFeature/NativeExtensions/ExtensionServiceError.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

std::string commandID(const std::string& extensionID, const std::string& commandID) {
    return "extension:" + extensionID + ":" + commandID;
}

// Runs `completion` with `value` in a task of its own unless `token` was cancelled.
template <typename Value>
void deliver(MainExecutor& main, const CancellationToken& token, OnceCallable<void(Value)> completion, Value value) {
    main.post([token, completion = std::move(completion), value = std::move(value)]() mutable {
        if (!token.isCancelled()) {
            completion(std::move(value));
        }
    });
}

LauncherAction launcherAction(const ExtensionRuntimeAction& action, const ExtensionManifest& manifest,
                              const ExtensionCommandRequest& request, bool commandDismisses) {
    auto shortcut = action.shortcut ? LauncherKeyboardShortcut::parse(*action.shortcut) : std::nullopt;
    return LauncherAction::symbol(commandID(manifest.id, request.commandID) + ":" + action.id, action.title,
                                  action.subtitle.value_or(manifest.name), action.icon.value_or("bolt.fill"),
                                  std::move(shortcut),
                                  ExtensionCommandRequest{manifest.id, request.commandID, action.id},
                                  action.dismissesLauncher.value_or(commandDismisses));
}

} // namespace

// One command load: the extensions in name order, the next one to ask, how many
// answers are outstanding and what came back so far.
struct ExtensionCommandService::Load {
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

LauncherCommand ExtensionCommandService::launcherCommand(const ExtensionRuntimeCommand& command,
                                                         const ExtensionManifest& manifest) {
    const auto id = commandID(manifest.id, command.id);
    std::vector<std::string> keywords{manifest.name};
    if (command.keywords) {
        keywords.insert(keywords.end(), command.keywords->begin(), command.keywords->end());
    }
    LauncherCommandPresentation presentation{
        .title = command.title,
        .subtitle = command.subtitle.value_or(manifest.name),
        .icon = {.systemImage = command.icon.value_or("puzzlepiece.extension.fill")},
        .accessory = {.text = command.accessoryText.value_or(manifest.name)},
    };
    return LauncherCommand(
        LauncherCommandIdentity(id, CommandCategory::extensions, std::nullopt, std::nullopt, id),
        std::move(presentation), LauncherCommandContent::Standard{}, std::nullopt,
        LauncherCommandSearchMetadata(std::move(keywords), command.priority.value_or(defaultPriority)),
        LauncherCommandExecution{.action = ExtensionCommandRequest{manifest.id, command.id, {}},
                                 .dismissesLauncher = command.dismissesLauncher.value_or(true)});
}

NativeExtensionProcess& ExtensionCommandService::process(const ExtensionManifest& manifest) {
    auto& entry = processes_[manifest.id];
    if (!entry || !entry->isRunning()) {
        entry = std::make_unique<NativeExtensionProcess>(manifest, main_, pool_, children_);
    }
    return *entry;
}

void ExtensionCommandService::replaceManifests(const std::vector<ExtensionManifest>& manifests) {
    std::map<std::string, ExtensionManifest> table;
    for (const auto& manifest : manifests) {
        table.insert_or_assign(manifest.id, manifest);
    }
    std::erase_if(processes_, [&table](const auto& entry) {
        const auto found = table.find(entry.first);
        const bool stale = found == table.end() || found->second != entry.second->manifest();
        if (stale) {
            entry.second->stop(); // what waits on it fails rather than waiting forever
        }
        return stale;
    });
    manifests_ = std::move(table);
}

void ExtensionCommandService::loadCommands(const CancellationToken& token,
                                           OnceCallable<void(std::vector<LauncherCommand>)> completion) {
    runInBackground<std::vector<ExtensionManifest>>(
        pool_, main_, token,
        [root = directories_.root, &fileSystem = fileSystem_](const CancellationToken&) {
            return ExtensionDiscovery::loadManifests(ExtensionDiscovery::extensionRoots(root, fileSystem), fileSystem);
        },
        [self = weakFactory_.reference(), token,
         completion = std::move(completion)](std::vector<ExtensionManifest> manifests) mutable {
            if (auto* service = self.get()) {
                service->listCommands(std::move(manifests), token, std::move(completion));
            }
        });
}

void ExtensionCommandService::listCommands(std::vector<ExtensionManifest> manifests, const CancellationToken& token,
                                           OnceCallable<void(std::vector<LauncherCommand>)> completion) {
    replaceManifests(manifests);
    auto load = std::make_shared<Load>();
    for (const auto& [id, manifest] : manifests_) {
        load->manifests.push_back(manifest);
    }
    std::stable_sort(load->manifests.begin(), load->manifests.end(), [](const auto& lhs, const auto& rhs) {
        return text::localizedCaseInsensitiveCompare(lhs.name, rhs.name) < 0;
    });
    load->token = token;
    load->completion = std::move(completion);
    while (load->outstanding < maximumListingsInFlight && load->next < load->manifests.size()) {
        startNextListing(load);
    }
    if (load->manifests.empty()) {
        deliver(main_, token, std::move(load->completion), std::vector<LauncherCommand>{});
    }
}

void ExtensionCommandService::startNextListing(const std::shared_ptr<Load>& load) {
    const auto& manifest = load->manifests[load->next++];
    ++load->outstanding;
    process(manifest).request(
        ExtensionMethod::listCommands, nlohmann::json::object(),
        [self = weakFactory_.reference(), load, manifest](AsyncResult<nlohmann::json> outcome) {
            auto* service = self.get();
            if (service == nullptr) {
                return;
            }
            --load->outstanding;
            try {
                if (!outcome.failed()) {
                    for (const auto& command : decodeExtensionCommandList(outcome.value())) {
                        load->commands.push_back(launcherCommand(command, manifest));
                    }
                }
            } catch (const std::exception&) {
                // a listing that does not decode adds nothing
            }
            if (load->next < load->manifests.size()) {
                service->startNextListing(load);
            } else if (load->outstanding == 0) {
                std::stable_sort(load->commands.begin(), load->commands.end(), [](const auto& lhs, const auto& rhs) {
                    if (lhs.search().priority() != rhs.search().priority()) {
                        return lhs.search().priority() < rhs.search().priority();
                    }
                    return text::localizedCaseInsensitiveCompare(lhs.presentation().title, rhs.presentation().title) <
                           0;
                });
                deliver(service->main_, load->token, std::move(load->completion), std::move(load->commands));
            }
        });
}

void ExtensionCommandService::actions(const LauncherCommand& command, const CancellationToken& token,
                                      OnceCallable<void(std::vector<LauncherAction>)> completion) {
    const auto* request = command.execution().action.as<ExtensionCommandRequest>();
    const auto manifest = request ? manifests_.find(request->extensionID) : manifests_.end();
    if (manifest == manifests_.end()) {
        deliver(main_, token, std::move(completion), std::vector<LauncherAction>{});
        return;
    }
    process(manifest->second)
        .request(ExtensionMethod::listActions, extensionActionListParams(request->commandID),
                 [token, completion = std::move(completion), manifest = manifest->second, request = *request,
                  dismisses = command.execution().dismissesLauncher](AsyncResult<nlohmann::json> outcome) mutable {
                     std::vector<LauncherAction> actions;
                     try {
                         if (!outcome.failed()) {
                             for (const auto& action : decodeExtensionActionList(outcome.value())) {
                                 actions.push_back(launcherAction(action, manifest, request, dismisses));
                             }
                         }
                     } catch (const std::exception&) {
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
        deliver(main_, token, std::move(completion),
                AsyncResult<std::optional<std::string>>(AsyncFailure(
                    ExtensionServiceError(ExtensionServiceError::Kind::missingExtension, request.extensionID).what())));
        return;
    }
    process(manifest->second)
        .request(ExtensionMethod::run, extensionRunParams(request.commandID, request.actionID),
                 [token, completion = std::move(completion)](AsyncResult<nlohmann::json> outcome) mutable {
                     if (token.isCancelled()) {
                         return;
                     }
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

void ExtensionCommandService::stopAll() {
    for (const auto& [id, process] : processes_) {
        process->stop();
    }
    processes_.clear();
}

} // namespace kestrovane
