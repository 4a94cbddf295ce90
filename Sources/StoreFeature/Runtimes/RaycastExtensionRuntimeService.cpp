/*
 * Serves the commands of imported extensions: it finds a command in its import, turns it into
 * launcher rows, offers actions on those rows and runs them. A command is served from a translated
 * static description if the resolver gives one, else from its prepared JavaScript. The rows carry
 * requests that actions and run later route by runtime ID and item kind. An empty optional means
 * that this service has no answer, which is kept distinct from a failure. Copies of the service
 * share one constant Parts object, so callbacks capture a copy and stay valid after the call
 * returns.
 */
#include "StoreFeature/Runtimes/RaycastExtensionRuntimeService.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"

#include <filesystem>
#include <utility>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

// A command's entry file, read only from inside the imported package.
std::optional<std::string> entrySource(const StoreInstalledExtension& summary, const StoreExtensionCommand& command) {
    const auto& entrypoint = command.analysis.entrypoint;
    if (!entrypoint || summary.sourceDirectory.empty()) {
        return std::nullopt;
    }
    const fs::path root(summary.sourceDirectory);
    const auto path = root / *entrypoint;
    // The joined path must be checked before the file is read. An absolute entrypoint replaces the
    // root when joined, so "/tmp/a.js" under "/ext" yields "/tmp/a.js", and a relative one can
    // climb out with "..".
    return isWithinFollowingLinks(path, root) ? readWholeFile(path) : std::nullopt;
}

} // namespace

RaycastExtensionRuntimeService::RaycastExtensionRuntimeService(Parts parts)
    : parts_(std::make_shared<const Parts>(std::move(parts))) {}

std::optional<RaycastExtensionRuntimeService::Found>
RaycastExtensionRuntimeService::importedCommand(const std::string& importID, const std::string& commandID) const {
    // The summary is loaded anew on each call, so nothing found here is remembered between calls.
    // An unknown import and an unknown command both give an empty result.
    auto summary = parts_->importService->loadImportedSummary(importID);
    if (!summary) {
        return std::nullopt;
    }
    for (const auto& command : summary->commands) {
        if (command.name == commandID) {
            // The copy has to come first: command refers into summary->commands, which the next
            // line moves away.
            auto found = command;
            return Found{std::move(*summary), std::move(found)};
        }
    }
    return std::nullopt;
}

bool RaycastExtensionRuntimeService::isPrepared(const Found& found) const {
    const auto& isPrepared = parts_->javaScriptRuntime.isPrepared;
    // If the runtime supplies no isPrepared callback, every command counts as not prepared.
    return isPrepared && isPrepared(found.first.importDirectory, found.second.name);
}

std::optional<RaycastExtensionRuntimeDescriptor> RaycastExtensionRuntimeService::descriptor(const Found& found) const {
    using JavaScript = RaycastExtensionRuntimeSupportResolver::JavaScript;
    // The entry source may be absent, for instance when the analysis names no entrypoint; the
    // resolver is asked all the same, and told whether compiled JavaScript exists.
    return parts_->supportResolver.descriptor(found.second.analysis, entrySource(found.first, found.second),
                                              isPrepared(found) ? JavaScript::compiled : JavaScript::absent);
}

bool RaycastExtensionRuntimeService::canOpenNativeView(const StoreExtensionCommandRequest& request) const {
    const auto found = importedCommand(request.importID, request.commandID);
    if (!found) {
        return false;
    }
    // A command that cannot run here opens only to say why.
    return RaycastCommandBlocks::reason(found->second) || isPrepared(*found) || descriptor(*found).has_value();
}

void RaycastExtensionRuntimeService::commands(const StoreExtensionCommandRequest& request,
                                              StoreCompletion<std::optional<Commands>> completion) const {
    const auto found = importedCommand(request.importID, request.commandID);
    if (!found) {
        completion(std::optional<Commands>());
        return;
    }
    const auto& [summary, command] = *found;
    // A blocked command answers with a failure that carries the reason, before a descriptor or a
    // prepared script is considered.
    if (const auto reason = RaycastCommandBlocks::reason(command)) {
        completion(AsyncFailure::describing(
            std::make_exception_ptr(RaycastCommandBlockedError(RaycastCommandBlocks::sentence(command, *reason)))));
        return;
    }
    const auto query = request.query.value_or("");
    if (const auto translated = descriptor(*found)) {
        const auto& factory = parts_->staticSurfaceCommandFactory;
        // Exactly one branch runs, so the completion is used once. The first three answer before
        // visit returns; the remote list takes the completion over because its rows come through a
        // callback.
        std::visit(Overloaded{
                       [&](const std::vector<StaticRaycastItem>& items) {
                           completion(std::optional(factory.itemCommands(items, summary, command)));
                       },
                       [&](const StaticRaycastDetail& detail) {
                           completion(std::optional(Commands{factory.detailCommand(detail, summary, command)}));
                       },
                       [&](const StaticRaycastForm& form) {
                           completion(std::optional(Commands{factory.formCommand(form, summary, command)}));
                       },
                       [&](const StaticRaycastRemoteJSONList& list) {
                           parts_->remoteJSONHandler.listCommands(
                               list, summary, command, query, request.context,
                               [completion = std::move(completion)](Commands rows) mutable {
                                   completion(std::optional(std::move(rows)));
                               });
                       },
                   },
                   translated->support);
        return;
    }
    // With neither a descriptor nor prepared JavaScript there is nothing to list, which is
    // reported as an empty answer, not as a failure.
    if (!isPrepared(*found)) {
        completion(std::optional<Commands>());
        return;
    }
    const auto& mapper = parts_->javaScriptMapper.commandMapper;
    // Listing a no-view command does not run it. It yields one row whose request starts the run,
    // and launchInBackground depends on getting exactly that single row.
    if (command.mode == "no-view") {
        // The arguments typed for this run, and how another command launched it,
        // travel with the command that starts it.
        GenericJSRuntimeRequestFactory::Context typed;
        // Only the entries named in launchContextKeys are copied; the rest of the request's
        // context stays behind.
        for (const auto* key : launchContextKeys) {
            if (const auto found = request.context.find(key); found != request.context.end()) {
                typed.insert(*found);
            }
        }
        completion(std::optional(Commands{mapper.noViewCommand(summary.id, command.name, command.title, typed)}));
        return;
    }
    const auto scopeLoad = request.context.find("scopeLoad");
    // Any value other than "refresh", or none, counts as a first load, for which a snapshot
    // without a surface still goes on to scopeCommands.
    const bool refresh = scopeLoad != request.context.end() && scopeLoad->second == "refresh";
    // The callback holds its own copies of found and the context, since the local ones may be gone
    // when the snapshot arrives. The context is needed again for the launch depth.
    scopeSnapshot(summary, command, refresh, query, Start::of(request.context),
                  [self = *this, refresh, found = *found, context = request.context,
                   completion = std::move(completion)](AsyncResult<GenericJSSnapshot> snapshot) mutable {
                      if (snapshot.failed()) {
                          completion(snapshot.failure());
                      } else if (refresh && snapshot.value().surface.kind() == GenericJSSurface::Kind::none) {
                          // The scope keeps what it shows; a detail or form read again replaces its row.
                          completion(std::optional<Commands>());
                      } else {
                          self.scopeCommands(snapshot.value(), context, found, std::move(completion));
                      }
                  });
}

std::vector<LauncherAction> RaycastExtensionRuntimeService::actions(const LauncherCommand& command) const {
    const auto* request = command.execution().action.as<ExtensionRuntimeRequest>();
    if (!request || request->runtimeID != parts_->runtimeID) {
        return {};
    }
    // The handlers are asked in turn and the first that recognises the row decides, even if its
    // list of actions is empty. The remote JSON rows are matched by runtime ID and item kind
    // instead.
    if (auto actions = parts_->javaScriptMapper.commandMapper.actions(command)) {
        return std::move(*actions);
    }
    if (auto actions = parts_->staticSurfaceHandler.actions(command)) {
        return std::move(*actions);
    }
    const auto& remote = parts_->remoteJSONHandler;
    if (request->runtimeID == remote.runtimeID && request->itemKind == RaycastRemoteJSONCommandMapper::itemKind) {
        return remote.actions(*request);
    }
    return {};
}

void RaycastExtensionRuntimeService::run(const ExtensionRuntimeRequest& request,
                                         StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const {
    // A request for another runtime gets an empty answer, which leaves the caller free to tell it
    // from a run that failed.
    if (request.runtimeID != parts_->runtimeID) {
        completion(std::optional<ExtensionRuntimeResult>());
        return;
    }
    if (request.itemKind == "generic-js") {
        runJavaScript(request,
                      [completion = std::move(completion)](AsyncResult<ExtensionRuntimeResult> result) mutable {
                          if (result.failed()) {
                              completion(result.failure());
                          } else {
                              completion(std::optional(std::move(result.value())));
                          }
                      });
        return;
    }
    // The static handler goes first, and an empty answer from it means the request is not its own.
    // The remote handler is then tried, and if the kind does not match either, the answer is
    // empty. Capturing parts keeps both handlers alive until the answer comes.
    parts_->staticSurfaceHandler.run(request, [parts = parts_, request, completion = std::move(completion)](
                                                  std::optional<ExtensionRuntimeResult> result) mutable {
        const auto& remote = parts->remoteJSONHandler;
        if (result) {
            completion(std::move(result));
        } else if (request.runtimeID == remote.runtimeID &&
                   request.itemKind == RaycastRemoteJSONCommandMapper::itemKind) {
            remote.run(request, [completion = std::move(completion)](ExtensionRuntimeResult answer) mutable {
                completion(std::optional(std::move(answer)));
            });
        } else {
            completion(std::optional<ExtensionRuntimeResult>());
        }
    });
}

void RaycastExtensionRuntimeService::cancel(const StoreExtensionCommandRequest& request,
                                            OnceCallable<void()> completion) const {
    // The completion is called whether or not the runtime offers a cancel callback, so a caller
    // waiting on it is not left hanging.
    if (const auto& cancelSession = parts_->javaScriptRuntime.cancel) {
        cancelSession(request.importID, request.commandID);
    }
    completion();
}

void RaycastExtensionRuntimeService::hold(const StoreExtensionCommandRequest& request, bool held) const {
    // Without a hold callback this does nothing, and the caller is not told.
    if (const auto& holdSession = parts_->javaScriptRuntime.hold) {
        holdSession(request.importID, request.commandID, held);
    }
}

} // namespace kestrovane
