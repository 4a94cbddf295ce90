// The JavaScript side of the import-native runtime: sessions rendered and
// searched, the wait for their first content, runs and their results.
#include "KestrovaneShared/Clock.hpp"
#include "KestrovaneShared/MainExecutor.hpp"
#include "Platform/Store/JavaScript/GenericJSReservedIDs.hpp"
#include "Platform/Store/JavaScript/GenericJSRuntimeError.hpp"
#include "Platform/Store/Runtimes/RaycastExtensionRuntimeService.hpp"

#include "Platform/Store/Runtimes/ExtensionRuntimeContext.hpp"
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace kestrovane {
namespace {

using ErrorKind = GenericJSRuntimeError::Kind;
using Phase = CommandExecutionFeedback::Phase;

// The kind is hidden inside a stored exception, so it is rethrown here to be inspected. A failure
// without an exception, or with one of another type, matches no kind and gives false.
bool failedWith(const AsyncFailure& failure, ErrorKind kind) {
    if (!failure.error()) {
        return false;
    }
    try {
        std::rethrow_exception(failure.error());
    } catch (const GenericJSRuntimeError& error) {
        return error.kind() == kind;
    } catch (...) {
        return false;
    }
}

// Wraps the kind in a GenericJSRuntimeError, the type failedWith looks for, so failures raised
// here and failures from the runtime can be told apart by the same check.
AsyncFailure runtimeFailure(ErrorKind kind) {
    return AsyncFailure::describing(std::make_exception_ptr(GenericJSRuntimeError(kind)));
}

// A missing key counts the same as a different value, so callers can test optional context entries
// without looking them up first.
bool contextHas(const ExtensionRuntimeRequest& request, const std::string& key, std::string_view value) {
    const auto found = request.context.find(key);
    return found != request.context.end() && found->second == value;
}

bool isList(const GenericJSSnapshot& snapshot) {
    return snapshot.surface.kind() == GenericJSSurface::Kind::list;
}

// The action id a "render" re-reads: the scope's root, unless a presentation is refreshed.
std::optional<std::string> renderActionID(const ExtensionRuntimeRequest& request) {
    // The refresh target wins over a root id: a context holding both "runtimeRefreshTarget" =
    // "presentation" and "scopeRootActionID" still gives no action id.
    if (request.context.empty() || contextHas(request, "runtimeRefreshTarget", "presentation")) {
        return std::nullopt;
    }
    return ExtensionRuntimeContext::value(request, "scopeRootActionID");
}

} // namespace

// Decides whether polling goes on. A form waits as long as its flag is true, and an unset flag
// counts as loaded. A list waits while it is loading and holds nothing but filter items; all_of is
// true for an empty list, so that waits too. One ordinary item ends the wait even though the list
// still reports loading, so partial results can appear early. Surfaces of other kinds count as
// ready at once.
bool RaycastExtensionRuntimeService::isStillLoading(const GenericJSSnapshot& snapshot) {
    if (const auto* form = std::get_if<GenericJSForm>(&snapshot.surface.content)) {
        return form->isLoading.value_or(false);
    }
    if (const auto* list = std::get_if<GenericJSList>(&snapshot.surface.content)) {
        return list->isLoading && std::ranges::all_of(list->items, [](const GenericJSItem& item) {
                   return item.id == GenericJSReservedID::filterItem;
               });
    }
    return false;
}

// Fixes the deadline once and hands it unchanged through the polls, so slow answers cannot stretch
// the total wait. A separate call starts a fresh allowance: a search that follows a render gets
// its own full timeout.
void RaycastExtensionRuntimeService::waitForContent(GenericJSSnapshot snapshot, const std::string& importID,
                                                    const std::string& commandID,
                                                    const std::optional<std::string>& actionID,
                                                    SnapshotCompletion completion) const {
    const auto deadline = parts_->clock->monotonicNow() + parts_->javaScriptRuntime.policy.initialContentTimeout;
    pollUntilContent(std::move(snapshot), importID, commandID, actionID, deadline, std::move(completion));
}

// Repeats by posting itself to the main executor, so no thread blocks between polls. The arguments
// are taken by value because they must survive until the delayed callback runs. The completion is
// called once, with the first snapshot that has content, with a timeout, or with the failure of a
// poll.
void RaycastExtensionRuntimeService::pollUntilContent(GenericJSSnapshot snapshot, std::string importID,
                                                      std::string commandID, std::optional<std::string> actionID,
                                                      MonotonicTime deadline, SnapshotCompletion completion) const {
    // Content is checked before the deadline, so a snapshot that arrives late but is complete
    // still succeeds.
    if (!isStillLoading(snapshot)) {
        completion(std::move(snapshot));
        return;
    }
    const auto& runtime = parts_->javaScriptRuntime;
    if (parts_->clock->monotonicNow() >= deadline) {
        // Nobody will wait for this command any more, so it is cancelled before the timeout is
        // reported.
        runtime.cancel(importID, commandID);
        completion(runtimeFailure(ErrorKind::initialContentTimedOut));
        return;
    }
    (void)parts_->mainExecutor->postAfter(runtime.policy.pollInterval, [self = *this, importID = std::move(importID),
                                                                        commandID = std::move(commandID),
                                                                        actionID = std::move(actionID), deadline,
                                                                        completion = std::move(completion)]() mutable {
        const auto& client = self.parts_->javaScriptRuntime;
        // The callback copies the ids instead of moving them because the same call passes them as
        // arguments, and a move could empty them before they are read.
        client.snapshot(importID, commandID, actionID,
                        [self, importID, commandID, actionID, deadline,
                         completion = std::move(completion)](AsyncResult<GenericJSSnapshot> next) mutable {
                            if (!next.failed()) {
                                self.pollUntilContent(std::move(next.value()), std::move(importID),
                                                      std::move(commandID), std::move(actionID), deadline,
                                                      std::move(completion));
                                return;
                            }
                            // A timeout reported by the runtime itself gets the same cancellation
                            // as the deadline check above. Other failures are passed on without
                            // cancelling the command.
                            if (failedWith(next.failure(), ErrorKind::initialContentTimedOut)) {
                                self.parts_->javaScriptRuntime.cancel(importID, commandID);
                            }
                            completion(next.failure());
                        });
    });
}

// Without a refresh the command is rendered anew. With one, the running session is read at its
// root action and polled for content, which avoids starting the command again. The fallback wraps
// both steps, so a session that disappears during the first read or during a later poll leads to a
// new render. That render reports to the original completion, so a second missing session is
// returned as a failure rather than tried again.
void RaycastExtensionRuntimeService::initialSnapshot(const StoreInstalledExtension& summary,
                                                     const StoreExtensionCommand& command, bool refreshing,
                                                     SnapshotCompletion completion) const {
    if (!refreshing) {
        renderAnew(summary, command, std::move(completion));
        return;
    }
    // A session that has gone in the meantime (idle expiry) is started again.
    auto orRenderAnew = [self = *this, summary, command,
                         completion = std::move(completion)](AsyncResult<GenericJSSnapshot> result) mutable {
        if (result.failed() && failedWith(result.failure(), ErrorKind::sessionMissing)) {
            self.renderAnew(summary, command, std::move(completion));
        } else {
            completion(std::move(result));
        }
    };
    const std::string root = GenericJSReservedID::rootAction;
    parts_->javaScriptRuntime.snapshot(summary.id, command.name, root,
                                       [self = *this, importID = summary.id, commandID = command.name, root,
                                        then = std::move(orRenderAnew)](AsyncResult<GenericJSSnapshot> first) mutable {
                                           if (first.failed()) {
                                               // The failure goes through the fallback and not
                                               // straight to the caller, since this is where a
                                               // missing session first shows.
                                               then(std::move(first));
                                               return;
                                           }
                                           self.waitForContent(std::move(first.value()), importID, commandID, root,
                                                               std::move(then));
                                       });
}

// Starts the command and waits for its first content, polling without an action id because no
// action has been invoked yet. The summary and the command are copied into the callback, as it may
// run after the caller's references have ended.
void RaycastExtensionRuntimeService::renderAnew(const StoreInstalledExtension& summary,
                                                const StoreExtensionCommand& command,
                                                SnapshotCompletion completion) const {
    auto render = [self = *this, summary, command, completion = std::move(completion)]() mutable {
        self.parts_->javaScriptRuntime.render(
            summary.id, command.name, summary.importDirectory, javaScriptConfiguration(summary, command),
            [self, importID = summary.id, commandID = command.name,
             completion = std::move(completion)](AsyncResult<GenericJSSnapshot> first) mutable {
                if (first.failed()) {
                    completion(std::move(first));
                    return;
                }
                self.waitForContent(std::move(first.value()), importID, commandID, std::nullopt, std::move(completion));
            });
    };
    // A "no-view" command hands its render to closeMainWindow as the continuation, so the window
    // is dealt with before the command starts. Other modes render directly.
    if (command.mode == "no-view") {
        parts_->javaScriptEffects.closeMainWindow(std::move(render));
    } else {
        render();
    }
}

// Invokes the search action on a session that has already rendered, then waits for the list it
// produces. From the earlier snapshot just the effects survive, as the search result replaces its
// surface. If the invocation or the wait fails, the caller gets that failure and the earlier
// effects are dropped with it.
void RaycastExtensionRuntimeService::searchSnapshot(const std::string& query, GenericJSSnapshot after,
                                                    const std::string& importID, const std::string& commandID,
                                                    SnapshotCompletion completion) const {
    const std::string search = GenericJSReservedID::searchAction;
    parts_->javaScriptRuntime.invoke(
        importID, commandID, search, {{"query", query}},
        [self = *this, after = std::move(after), importID, commandID, search,
         completion = std::move(completion)](AsyncResult<GenericJSSnapshot> answer) mutable {
            if (answer.failed()) {
                completion(std::move(answer));
                return;
            }
            self.waitForContent(std::move(answer.value()), importID, commandID, search,
                                [earlier = std::move(after.effects),
                                 completion = std::move(completion)](AsyncResult<GenericJSSnapshot> found) mutable {
                                    if (!found.failed()) {
                                        auto& effects = found.value().effects;
                                        // Earlier effects go in front to keep the order in which
                                        // they arose: A and B from the render and C from the
                                        // search become A, B, C. Without this the render's effects
                                        // would be lost.
                                        effects.insert(effects.begin(), earlier.begin(), earlier.end());
                                    }
                                    completion(std::move(found));
                                });
        });
}

// Produces the snapshot a scope shows: render or refresh, search if the surface is a list, perform
// the effects, then complete. The steps are built last to first because each one takes the next as
// its callback. A failure at an earlier step skips the effects and goes to the completion.
void RaycastExtensionRuntimeService::scopeSnapshot(const StoreInstalledExtension& summary,
                                                   const StoreExtensionCommand& command, bool refresh,
                                                   const std::string& query, SnapshotCompletion completion) const {
    auto performEffects = [effects = parts_->javaScriptEffects,
                           completion = std::move(completion)](AsyncResult<GenericJSSnapshot> result) mutable {
        if (result.failed()) {
            completion(std::move(result));
            return;
        }
        auto snapshot = std::move(result.value());
        // The effects are copied because the snapshot itself is moved into the callback within the
        // same call, and the caller still receives it with its effects listed.
        auto toPerform = snapshot.effects;
        performGenericJSEffects(std::move(toPerform), effects,
                                [snapshot = std::move(snapshot), completion = std::move(completion)]() mutable {
                                    completion(std::move(snapshot));
                                });
    };
    initialSnapshot(summary, command, refresh,
                    [self = *this, query, importID = summary.id, commandID = command.name,
                     then = std::move(performEffects)](AsyncResult<GenericJSSnapshot> rendered) mutable {
                        // Surfaces other than lists have nothing to search, so they go to the
                        // effects step as rendered. For a list the query is sent even when it is
                        // empty.
                        if (rendered.failed() || !isList(rendered.value())) {
                            then(std::move(rendered));
                            return;
                        }
                        self.searchSnapshot(query, std::move(rendered.value()), importID, commandID, std::move(then));
                    });
}

// Finds the command, picks a way to get a snapshot from the request's action, and sends the
// outcome through one shared finish step into completeRun. Ids missing from the request become
// empty strings and go through the same lookup. An unknown command gives a normal result in the
// failure phase, whereas runtime errors reach the completion as failures.
void RaycastExtensionRuntimeService::runJavaScript(const ExtensionRuntimeRequest& request,
                                                   StoreCompletion<ExtensionRuntimeResult> completion) const {
    const auto importID = ExtensionRuntimeContext::value(request, "importID").value_or("");
    const auto commandID = ExtensionRuntimeContext::value(request, "commandID").value_or("");
    const auto found = importedCommand(importID, commandID);
    if (!found) {
        completion(ExtensionRuntimeResult::make("Imported JavaScript command was not found.", std::nullopt,
                                                std::nullopt, std::nullopt, std::nullopt, false, false, false,
                                                Phase::failure));
        return;
    }
    const auto& action = request.action;
    // The mapper may be able to answer from the request alone, without the runtime. If it returns
    // nothing, the action falls through to the last branch below and is invoked like other
    // actions.
    if (action == GenericJSReservedID::presentItem) {
        if (auto result = parts_->javaScriptMapper.commandMapper.presentItemResult(request, found->second.title)) {
            completion(std::move(*result));
            return;
        }
    }
    auto finish = [self = *this, request, found = *found,
                   completion = std::move(completion)](AsyncResult<GenericJSSnapshot> snapshot) mutable {
        if (snapshot.failed()) {
            completion(snapshot.failure());
            return;
        }
        self.completeRun(std::move(snapshot.value()), request, found, std::move(completion));
    };
    const auto& runtime = parts_->javaScriptRuntime;
    if (action == "execute-no-view") {
        // Passing false for the refresh starts the command anew on each run instead of reading an
        // existing session.
        initialSnapshot(found->first, found->second, false, std::move(finish));
    } else if (action == GenericJSReservedID::present) {
        // A snapshot carried in the context is used directly, which saves a call to the runtime.
        // If it is absent or cannot be read, the action is invoked instead.
        const auto stored =
            request.context.empty() ? std::nullopt : ExtensionRuntimeContext::value(request, "jsSnapshot");
        if (auto snapshot = stored ? readGenericJSSnapshot(*stored) : std::nullopt) {
            finish(std::move(*snapshot));
            return;
        }
        invokeAction(request, action, *found, std::move(finish));
    } else if (action == "render") {
        // Despite its name, this action reads the current session and does not start the command.
        // A missing session is therefore reported as a failure, unlike in initialSnapshot, where
        // it leads to a new render. The same action id is used for the first read and for the
        // polls, so both look at the same surface.
        const auto actionID = renderActionID(request);
        runtime.snapshot(importID, commandID, actionID,
                         [self = *this, importID, commandID, actionID,
                          finish = std::move(finish)](AsyncResult<GenericJSSnapshot> first) mutable {
                             if (first.failed()) {
                                 finish(std::move(first));
                                 return;
                             }
                             self.waitForContent(std::move(first.value()), importID, commandID, actionID,
                                                 std::move(finish));
                         });
    } else {
        // What remains is taken as the id of an action inside the session.
        invokeAction(request, action, *found, std::move(finish));
    }
}

// Sends the form values along with the action and then polls that same action until its surface
// has content. The ids and the action are copied into the callback, because the references belong
// to a request and a command that may be gone when the answer comes.
void RaycastExtensionRuntimeService::invokeAction(const ExtensionRuntimeRequest& request, const std::string& action,
                                                  const Found& found, SnapshotCompletion completion) const {
    const auto& importID = found.first.id;
    const auto& commandID = found.second.name;
    parts_->javaScriptRuntime.invoke(
        importID, commandID, action, formValues(ExtensionRuntimeContext::value(request, "formValuesJSON")),
        [self = *this, importID, commandID, action,
         completion = std::move(completion)](AsyncResult<GenericJSSnapshot> answer) mutable {
            if (answer.failed()) {
                completion(std::move(answer));
                return;
            }
            self.waitForContent(std::move(answer.value()), importID, commandID, action, std::move(completion));
        });
}

// Adds the search step where it applies: the action must be "render", the request must carry a
// query and the surface must be a list. In other cases the snapshot goes on as it is. Effects are
// not performed before the search, since searchSnapshot merges them into its result and they would
// otherwise run twice.
void RaycastExtensionRuntimeService::completeRun(GenericJSSnapshot snapshot, const ExtensionRuntimeRequest& request,
                                                 const Found& found,
                                                 StoreCompletion<ExtensionRuntimeResult> completion) const {
    const auto query = ExtensionRuntimeContext::value(request, "query");
    if (request.action == "render" && query && isList(snapshot)) {
        searchSnapshot(*query, std::move(snapshot), found.first.id, found.second.name,
                       [self = *this, request, found,
                        completion = std::move(completion)](AsyncResult<GenericJSSnapshot> searched) mutable {
                           if (searched.failed()) {
                               completion(searched.failure());
                               return;
                           }
                           self.performAndBuildResult(std::move(searched.value()), request, found,
                                                      std::move(completion));
                       });
        return;
    }
    performAndBuildResult(std::move(snapshot), request, found, std::move(completion));
}

void RaycastExtensionRuntimeService::performAndBuildResult(GenericJSSnapshot snapshot,
                                                           const ExtensionRuntimeRequest& request, const Found& found,
                                                           StoreCompletion<ExtensionRuntimeResult> completion) const {
    // The effects are taken out before the snapshot is moved into the callback below. They depend
    // on the request's action too, whereas scopeSnapshot performs a snapshot's effects as they
    // stand.
    auto effects = RaycastExtensionRuntimeSupportResolver::runtimeEffects(snapshot.effects, request.action);
    performGenericJSEffects(
        std::move(effects), parts_->javaScriptEffects,
        [self = *this, snapshot = std::move(snapshot), request, found, completion = std::move(completion)]() mutable {
            // The result is built in the effects' callback, so the caller hears of the run after
            // that step and not before it.
            completion(self.runResult(snapshot, request, found.first.id, found.second.name, found.second.title));
        });
}

// Maps the snapshot to a result and then adjusts it to the action. A "render" result is returned
// as mapped, because it already is the content that was asked for. Later adjustments concern
// actions invoked from a surface that is already showing.
ExtensionRuntimeResult RaycastExtensionRuntimeService::runResult(const GenericJSSnapshot& snapshot,
                                                                 const ExtensionRuntimeRequest& request,
                                                                 const std::string& importID,
                                                                 const std::string& commandID,
                                                                 const std::string& title) const {
    auto mapped = parts_->javaScriptMapper.resultMapper.result(snapshot, importID, commandID, title);
    const auto& action = request.action;
    if (action == "execute-no-view") {
        // A command without a view is done once its result is known.
        parts_->javaScriptRuntime.cancel(importID, commandID);
        return mapped;
    }
    if (action == "render") {
        return mapped;
    }
    // These cases lead to a surface of their own, so a list they return is really opened. With
    // "actionKind" = "push" a list keeps its presentation; with none of these entries the same
    // list becomes a scope refresh. A form or another surface keeps its presentation either way.
    const bool keepsPresentation =
        contextHas(request, "actionKind", "push") || contextHas(request, "actionKind", "submitform") ||
        contextHas(request, "actionKind", "formchange") || contextHas(request, "sourceSurface", "detail");
    if (!keepsPresentation && isList(snapshot)) {
        // The launcher reloads the scope it shows instead of opening another.
        mapped.presentation.reset();
        mapped.effects.insert(ExtensionRuntimeEffect::refreshScope);
    }
    return mapped;
}

// Turns the submitted form into plain strings for the runtime. Missing text, text that does not
// parse and documents other than an object all give an empty map rather than an error.
RaycastExtensionRuntimeService::Values
RaycastExtensionRuntimeService::formValues(const std::optional<std::string>& json) {
    const auto document = json ? parseGenericJSDocument(*json) : std::nullopt;
    if (!document || !document->is_object()) {
        return {};
    }
    Values values;
    for (const auto& [name, value] : document->items()) {
        // The string reader is tried first because dump would put quotes around a text value. A
        // value it cannot turn into a string is passed as JSON text, so an array it rejects
        // arrives as "[1,2]".
        values[name] = RaycastJSONPathReader::string({}, value).value_or(value.dump());
    }
    return values;
}

// Derives the file locations from the import's folder: for "/x" the assets lie in
// "/x/runtime/build/assets". The storage path is the file whose writers take the lock beside it,
// so a new name here would have to match what the other writers lock.
GenericJSRuntimeConfiguration
RaycastExtensionRuntimeService::javaScriptConfiguration(const StoreInstalledExtension& summary,
                                                        const StoreExtensionCommand& command) {
    const std::filesystem::path folder(summary.importDirectory);
    GenericJSRuntimeConfiguration configuration{
        .preferencesPath = (folder / "raycast-preferences.json").string(),
        .storagePath = (folder / "local-storage.json").string(),
        .assetsPath = (folder / "runtime" / "build" / "assets").string(),
        .commandMode = command.mode,
    };
    // Collects checkbox names from the extension first and then from the command. Nothing removes
    // duplicates, so a name declared in both is listed twice. The loop goes over pointers to avoid
    // copying the two lists.
    for (const auto* preferences : {&summary.preferences, &command.preferences}) {
        for (const auto& preference : *preferences) {
            if (preference.type == "checkbox") {
                configuration.booleanPreferenceKeys.push_back(preference.name);
            }
        }
    }
    return configuration;
}

} // namespace kestrovane
