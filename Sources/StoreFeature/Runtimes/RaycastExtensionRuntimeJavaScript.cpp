// The JavaScript side of the import-native runtime: sessions rendered and
// searched, the wait for their first content, runs and their results.
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Text/NumberText.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "StoreFeature/JavaScript/GenericJSReservedIDs.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeError.hpp"
#include "StoreFeature/Runtimes/RaycastExtensionRuntimeService.hpp"
#include "StoreFeature/Runtimes/RaycastStaticEffectRunner.hpp"

#include "StoreFeature/Runtimes/ExtensionRuntimeContext.hpp"
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace kestrovane {
namespace {

using ErrorKind = GenericJSRuntimeError::Kind;
using Phase = CommandExecutionFeedback::Phase;

// An AsyncFailure carries its cause as an exception pointer, so the kind can be read only by
// throwing it again and catching it by type. A failure without a pointer, or one holding another
// type of exception, simply counts as no match, and nothing escapes to the caller.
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

AsyncFailure runtimeFailure(ErrorKind kind) {
    return AsyncFailure::describing(std::make_exception_ptr(GenericJSRuntimeError(kind)));
}

// A missing key matches no value, not even an empty one.
bool contextHas(const ExtensionRuntimeRequest& request, const std::string& key, std::string_view value) {
    const auto found = request.context.find(key);
    return found != request.context.end() && found->second == value;
}

bool isList(const GenericJSSnapshot& snapshot) {
    return snapshot.surface.kind() == GenericJSSurface::Kind::list;
}

// A detail or a form: something the launcher presents, such as a confirmation.
bool presentsDocument(const GenericJSSnapshot& snapshot) {
    const auto kind = snapshot.surface.kind();
    return kind == GenericJSSurface::Kind::detail || kind == GenericJSSurface::Kind::form;
}

// The snapshot hands over to another command of its extension that the user sees.
bool launchesInForeground(const GenericJSSnapshot& snapshot) {
    // An effect of this kind that carries no launch data doesn't count, and neither does a
    // background launch. One foreground launch among several effects is enough.
    return std::ranges::any_of(snapshot.effects, [](const GenericJSEffect& effect) {
        return effect.kind == "launch-command" && effect.launch &&
               effect.launch->type != GenericJSRuntimeConfiguration::backgroundLaunch;
    });
}

bool answersConfirmation(const std::string& action) {
    return action == GenericJSReservedID::alertConfirmAction || action == GenericJSReservedID::alertDismissAction;
}

// Reads a zero-based row or action position. A missing key, text that is no integer and a negative
// number all give nothing, so callers need to check just the upper bound before indexing.
std::optional<std::size_t> contextPosition(const ExtensionRuntimeRequest& request, const std::string& key) {
    const auto text = ExtensionRuntimeContext::value(request, key);
    const auto position = text ? parseInteger(*text) : std::nullopt;
    if (!position || *position < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*position);
}

// The action of a list rendered anew that stands where the request's stood: its
// item by id, else by position, and within the item the action by id, else by
// position. Requests of no row keep their action; none when the row is gone.
std::optional<std::string> matchingAction(const GenericJSSnapshot& fresh, const ExtensionRuntimeRequest& request) {
    const auto* list = std::get_if<GenericJSList>(&fresh.surface.content);
    const auto itemPosition = contextPosition(request, "itemPosition");
    // Without a list or a usable item position there is nothing to match against, so the request's
    // own action is tried unchanged.
    if (!list || !itemPosition) {
        return request.action;
    }
    // The id is tried first because a list rendered anew may have its rows in another order. The
    // position is the fallback for rows whose ids differ after the restart.
    auto item = std::ranges::find(list->items, request.itemID, &GenericJSItem::id);
    if (item == list->items.end()) {
        // With itemPosition 2 and a fresh list of two items, 2 >= 2 holds and the row counts as
        // gone. With three items the third one is taken. The check must come before the iterator
        // arithmetic below, which would otherwise run past the end.
        if (*itemPosition >= list->items.size()) {
            return std::nullopt;
        }
        item = list->items.begin() + static_cast<std::ptrdiff_t>(*itemPosition);
    }
    // The reserved present action is let through without being looked up, as it belongs to the
    // request and need not be among the item's own actions.
    if (std::ranges::find(item->actions, request.action, &GenericJSAction::id) != item->actions.end() ||
        request.action == GenericJSReservedID::presentItem) {
        return request.action;
    }
    // The same fallback within the item: actionPosition 1 on an item with two actions gives the
    // second action's id, while on an item with one action it gives nothing.
    const auto actionPosition = contextPosition(request, "actionPosition");
    if (!actionPosition || *actionPosition >= item->actions.size()) {
        return std::nullopt;
    }
    return item->actions[*actionPosition].id;
}

// The effects of an earlier answer go first, in order.
void keepEarlierEffects(GenericJSSnapshot& snapshot, const std::vector<GenericJSEffect>& earlier) {
    // With earlier effects A and B and a snapshot holding C, the snapshot ends with A, B, C.
    snapshot.effects.insert(snapshot.effects.begin(), earlier.begin(), earlier.end());
}

// A paste that found no window says what happened to its text, unless the
// run failed: its failure is what the user must see.
void sayOnlyCopied(ExtensionRuntimeResult& result) {
    if (result.message && result.feedbackPhase == Phase::failure) {
        return;
    }
    result.message = RaycastStaticEffectRunner::pastedOrCopied(false, "to Clipboard");
    result.feedbackPhase = Phase::success;
    // The HUD is asked for only when the result presents nothing itself.
    if (!result.presentation) {
        result.effects.insert(ExtensionRuntimeEffect::showHUD);
    }
}

// An open the command asked for did not happen: the run failed, whatever else it says.
void sayOpenFailed(ExtensionRuntimeResult& result, std::string reason) {
    // Both fields are overwritten without a look at what they hold, so this has to run after every
    // other step that sets the message or the phase.
    result.message = std::move(reason);
    result.feedbackPhase = Phase::failure;
}

// The action id a "render" re-reads: the scope's root, unless a presentation is refreshed.
std::optional<std::string> renderActionID(const ExtensionRuntimeRequest& request) {
    if (request.context.empty() || contextHas(request, "runtimeRefreshTarget", "presentation")) {
        return std::nullopt;
    }
    return ExtensionRuntimeContext::value(request, "scopeRootActionID");
}

} // namespace

// Tells whether polling should go on. A form is judged by its own flag, and an unset flag means it
// is ready. A list waits only as long as it has no real rows, so the first one ends the wait even
// if the list still says it is loading. Other surfaces count as ready at once.
bool RaycastExtensionRuntimeService::isStillLoading(const GenericJSSnapshot& snapshot) {
    if (const auto* form = std::get_if<GenericJSForm>(&snapshot.surface.content)) {
        return form->isLoading.value_or(false);
    }
    if (const auto* list = std::get_if<GenericJSList>(&snapshot.surface.content)) {
        // all_of is true for an empty list, so a loading list without rows keeps waiting just like
        // one that shows nothing but filter rows. An empty list that is not loading is a final
        // answer.
        return list->isLoading && std::ranges::all_of(list->items, [](const GenericJSItem& item) {
                   return item.id == GenericJSReservedID::filterItem;
               });
    }
    return false;
}

void RaycastExtensionRuntimeService::waitForContent(GenericJSSnapshot snapshot, const std::string& importID,
                                                    const std::string& commandID,
                                                    const std::optional<std::string>& actionID,
                                                    SnapshotCompletion completion) const {
    // The deadline is fixed once here and handed through each poll, so the timeout limits the
    // whole wait and not the single step.
    const auto deadline = parts_->clock->monotonicNow() + parts_->javaScriptRuntime.policy.initialContentTimeout;
    pollUntilContent(std::move(snapshot), importID, commandID, actionID, deadline, std::move(completion));
}

// One step of an asynchronous loop: a ready snapshot completes it, a passed deadline fails it, and
// otherwise a delayed task fetches the next snapshot and calls this method again. The strings are
// taken by value because they move from closure to closure across the delay.
void RaycastExtensionRuntimeService::pollUntilContent(GenericJSSnapshot snapshot, std::string importID,
                                                      std::string commandID, std::optional<std::string> actionID,
                                                      MonotonicTime deadline, SnapshotCompletion completion) const {
    // Readiness is checked before the deadline, so content that arrives late is still delivered
    // instead of being reported as a timeout.
    if (!isStillLoading(snapshot)) {
        completion(std::move(snapshot));
        return;
    }
    const auto& runtime = parts_->javaScriptRuntime;
    if (parts_->clock->monotonicNow() >= deadline) {
        // The session is cancelled before the failure is reported, so a command that timed out is
        // not left running.
        runtime.cancel(importID, commandID);
        completion(runtimeFailure(ErrorKind::initialContentTimedOut));
        return;
    }
    (void)parts_->mainExecutor->postAfter(
        runtime.policy.pollInterval,
        [self = *this, importID = std::move(importID), commandID = std::move(commandID), actionID = std::move(actionID),
         deadline, earlier = std::move(snapshot.effects), completion = std::move(completion)]() mutable {
            // The closures work on a copy of the service rather than on this, since the object
            // that started the wait may be gone when the delayed task runs.
            const auto& client = self.parts_->javaScriptRuntime;
            client.snapshot(importID, commandID, actionID,
                            [self, importID, commandID, actionID, deadline, earlier = std::move(earlier),
                             completion = std::move(completion)](AsyncResult<GenericJSSnapshot> next) mutable {
                                if (!next.failed()) {
                                    // The host hands each effect over once: what the loading
                                    // snapshots asked for (a toast, an open) still happens.
                                    keepEarlierEffects(next.value(), earlier);
                                    // The effects pile up from poll to poll. If the first snapshot
                                    // brings A, the second B and the third is ready with C, the
                                    // second goes on with A, B and the third completes with A, B,
                                    // C.
                                    self.pollUntilContent(std::move(next.value()), std::move(importID),
                                                          std::move(commandID), std::move(actionID), deadline,
                                                          std::move(completion));
                                    return;
                                }
                                // A timeout reported by the runtime itself ends the session too,
                                // the same as the deadline above. Other failures are passed on
                                // without a cancel.
                                if (failedWith(next.failure(), ErrorKind::initialContentTimedOut)) {
                                    self.parts_->javaScriptRuntime.cancel(importID, commandID);
                                }
                                completion(next.failure());
                            });
        });
}

void RaycastExtensionRuntimeService::initialSnapshot(const StoreInstalledExtension& summary,
                                                     const StoreExtensionCommand& command, bool refreshing,
                                                     const Start& start, SnapshotCompletion completion) const {
    // A refresh reads the session that is already there, and anything else renders the command
    // from scratch. Both ways end in afterFirstSnapshot, so the caller gets content that has
    // finished its initial loading, or a failure.
    if (!refreshing) {
        renderAnew(summary, command, start, std::move(completion));
        return;
    }
    // A session that has gone in the meantime (idle expiry) is started again.
    auto orRenderAnew = [self = *this, summary, command, start,
                         completion = std::move(completion)](AsyncResult<GenericJSSnapshot> result) mutable {
        // This wraps the whole wait and not just the first request, so a session that disappears
        // between two polls is rendered anew as well. Other failures reach the caller unchanged,
        // and the new render is not retried.
        if (result.failed() && failedWith(result.failure(), ErrorKind::sessionMissing)) {
            self.renderAnew(summary, command, start, std::move(completion));
        } else {
            completion(std::move(result));
        }
    };
    // The root id is used for the first request and again for each poll after it, so that the wait
    // keeps reading the same screen.
    const std::string root = GenericJSReservedID::rootAction;
    parts_->javaScriptRuntime.snapshot(summary.id, command.name, root,
                                       [self = *this, importID = summary.id, commandID = command.name, root,
                                        then = std::move(orRenderAnew)](AsyncResult<GenericJSSnapshot> first) mutable {
                                           self.afterFirstSnapshot(std::move(first), importID, commandID, root,
                                                                   std::move(then));
                                       });
}

void RaycastExtensionRuntimeService::renderAnew(const StoreInstalledExtension& summary,
                                                const StoreExtensionCommand& command, const Start& start,
                                                SnapshotCompletion completion) const {
    auto configuration = javaScriptConfiguration(summary, command, start);
    // The reader is optional and is asked anew for each render. Without one, the three clipboard
    // fields keep their defaults.
    if (parts_->clipboardReader) {
        auto reader = parts_->clipboardReader();
        configuration.clipboardReadExecutablePath = std::move(reader.executablePath);
        configuration.clipboardReadArguments = std::move(reader.arguments);
        configuration.clipboardReadEnvironment = std::move(reader.environment);
    }
    parts_->javaScriptRuntime.render(
        summary.id, command.name, summary.importDirectory, configuration,
        [self = *this, importID = summary.id, commandID = command.name,
         completion = std::move(completion)](AsyncResult<GenericJSSnapshot> first) mutable {
            // A fresh render has no action to re-read, so its polls pass no action id.
            self.afterFirstSnapshot(std::move(first), importID, commandID, std::nullopt, std::move(completion));
        });
}

// The common junction behind every first answer of the runtime: a failure goes straight to the
// completion, a snapshot goes through the wait. The action id must be the one the answer came
// from, because the polls ask for it again.
void RaycastExtensionRuntimeService::afterFirstSnapshot(AsyncResult<GenericJSSnapshot> first,
                                                        const std::string& importID, const std::string& commandID,
                                                        const std::optional<std::string>& actionID,
                                                        SnapshotCompletion completion) const {
    if (first.failed()) {
        completion(std::move(first));
        return;
    }
    waitForContent(std::move(first.value()), importID, commandID, actionID, std::move(completion));
}

// Asks a session and, if it turns out to be missing, restarts the command, waits for its first
// content and lets afterRestart decide what to ask of the fresh screen. That second answer goes
// directly to the completion, so a session is revived at most once per call and the method can't
// loop.
void RaycastExtensionRuntimeService::askReviving(const std::string& importID, const std::string& commandID,
                                                 OnceCallable<void(SnapshotCompletion)> ask,
                                                 OnceCallable<void(GenericJSSnapshot, SnapshotCompletion)> afterRestart,
                                                 SnapshotCompletion completion) const {
    ask([self = *this, importID, commandID, afterRestart = std::move(afterRestart),
         completion = std::move(completion)](AsyncResult<GenericJSSnapshot> answer) mutable {
        // A successful answer and any failure other than a missing session are final. Restarting
        // after, say, a timeout would run the command again although its session had answered.
        if (!answer.failed() || !failedWith(answer.failure(), ErrorKind::sessionMissing)) {
            completion(std::move(answer));
            return;
        }
        // The session ended while its screen stayed open (idle expiry, a host that
        // exited): the command starts again as it was and is asked anew.
        self.parts_->javaScriptRuntime.restart(
            importID, commandID,
            [self, importID, commandID, afterRestart = std::move(afterRestart),
             completion = std::move(completion)](AsyncResult<GenericJSSnapshot> first) mutable {
                self.afterFirstSnapshot(std::move(first), importID, commandID, std::nullopt,
                                        [afterRestart = std::move(afterRestart), completion = std::move(completion)](
                                            AsyncResult<GenericJSSnapshot> fresh) mutable {
                                            // afterRestart needs a snapshot to work on, so a
                                            // failed restart, or a timeout while waiting for its
                                            // content, ends the request here.
                                            if (fresh.failed()) {
                                                completion(std::move(fresh));
                                            } else {
                                                afterRestart(std::move(fresh.value()), std::move(completion));
                                            }
                                        });
            });
    });
}

// Runs the query in a session that has just answered with a list. Of that earlier snapshot only
// the effects are used: they are put before those of the search result, since the result replaces
// the snapshot that carried them and they would otherwise be lost.
void RaycastExtensionRuntimeService::searchSnapshot(const std::string& query, GenericJSSnapshot after,
                                                    const std::string& importID, const std::string& commandID,
                                                    SnapshotCompletion completion) const {
    const std::string search = GenericJSReservedID::searchAction;
    parts_->javaScriptRuntime.invoke(
        importID, commandID, search, {{"query", query}},
        [self = *this, after = std::move(after), importID, commandID, search,
         completion = std::move(completion)](AsyncResult<GenericJSSnapshot> answer) mutable {
            // The search id goes along to the polls, so a result that is still loading is read
            // again as a search.
            self.afterFirstSnapshot(std::move(answer), importID, commandID, search,
                                    [earlier = std::move(after.effects),
                                     completion = std::move(completion)](AsyncResult<GenericJSSnapshot> found) mutable {
                                        if (!found.failed()) {
                                            keepEarlierEffects(found.value(), earlier);
                                        }
                                        completion(std::move(found));
                                    });
        });
}

// Builds the list a scope shows in three steps: render or refresh, search it with the query if it
// is a list, then perform the collected effects. The completion gets the snapshot only after the
// effects are done, and a failure in the first two steps skips the effects.
void RaycastExtensionRuntimeService::scopeSnapshot(const StoreInstalledExtension& summary,
                                                   const StoreExtensionCommand& command, bool refresh,
                                                   const std::string& query, const Start& start,
                                                   SnapshotCompletion completion) const {
    auto performEffects = [self = *this, found = Found{summary, command}, effects = parts_->javaScriptEffects,
                           completion = std::move(completion)](AsyncResult<GenericJSSnapshot> result) mutable {
        if (result.failed()) {
            completion(std::move(result));
            return;
        }
        auto snapshot = std::move(result.value());
        self.answerExtensionRequests(snapshot.effects, found);
        // A copy is needed because the snapshot itself moves into the callback within the same
        // call and must still hold its effects when it reaches the completion.
        auto toPerform = snapshot.effects;
        performGenericJSEffects(std::move(toPerform), effects,
                                [snapshot = std::move(snapshot), completion = std::move(completion)](
                                    GenericJSPerformedEffects) mutable { completion(std::move(snapshot)); });
    };
    initialSnapshot(summary, command, refresh, start,
                    [self = *this, query, importID = summary.id, commandID = command.name,
                     then = std::move(performEffects)](AsyncResult<GenericJSSnapshot> rendered) mutable {
                        // Surfaces other than lists have nothing to search, so they go on as
                        // rendered. A failure takes the same way and is sorted out in
                        // performEffects.
                        if (rendered.failed() || !isList(rendered.value())) {
                            then(std::move(rendered));
                            return;
                        }
                        self.searchSnapshot(query, std::move(rendered.value()), importID, commandID, std::move(then));
                    });
}

// Looks up the command, then picks by action how a snapshot is obtained: from a new render, from
// the request itself, from a re-read or by invoking the action. Every snapshot goes through finish
// into completeRun, so the branches differ only in where it comes from.
void RaycastExtensionRuntimeService::runJavaScript(const ExtensionRuntimeRequest& request,
                                                   StoreCompletion<ExtensionRuntimeResult> completion) const {
    const auto importID = ExtensionRuntimeContext::value(request, "importID").value_or("");
    const auto commandID = ExtensionRuntimeContext::value(request, "commandID").value_or("");
    const auto found = importedCommand(importID, commandID);
    // Missing ids were turned into empty strings above and end here too if the lookup finds
    // nothing. The completion gets a regular result with a failure message, not an AsyncFailure.
    if (!found) {
        completion(ExtensionRuntimeResult{.message = "Imported JavaScript command was not found.",
                                          .feedbackPhase = Phase::failure});
        return;
    }
    const auto& action = request.action;
    // The mapper may answer this from the request alone, without the session. If it gives nothing,
    // the action falls through to the last branch and is invoked like any other.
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
        const auto start = Start::of(request.context);
        // The false makes each run start from a new render, even if a session of the command is
        // still there.
        initialSnapshot(found->first, found->second, false, start,
                        [effects = parts_->javaScriptEffects, noView = found->second.mode == "no-view",
                         inBackground = start.launchType == GenericJSRuntimeConfiguration::backgroundLaunch,
                         finish = std::move(finish)](AsyncResult<GenericJSSnapshot> first) mutable {
                            // The order matters here: a failure has to be ruled out before the two
                            // checks that read first.value().
                            if (first.failed() || !noView || inBackground || presentsDocument(first.value()) ||
                                launchesInForeground(first.value())) {
                                finish(std::move(first));
                                return;
                            }
                            // The launcher closes once the command has answered, unless it
                            // presents something first (a confirmation), runs unseen for
                            // another command, or hands over to a command the user sees.
                            effects.closeMainWindow([first = std::move(first), finish = std::move(finish)]() mutable {
                                finish(std::move(first));
                            });
                        });
    } else if (action == GenericJSReservedID::present) {
        // A snapshot stored in the request is presented as it is, with no call to the session. An
        // empty context, a missing entry or text that can't be read falls back to invoking the
        // action.
        const auto stored =
            request.context.empty() ? std::nullopt : ExtensionRuntimeContext::value(request, "jsSnapshot");
        if (auto snapshot = stored ? readGenericJSSnapshot(*stored) : std::nullopt) {
            finish(std::move(*snapshot));
            return;
        }
        invokeAction(request, action, *found, std::move(finish));
    } else if (action == "render") {
        const auto actionID = renderActionID(request);
        // After a restart the fresh screen already is the answer to a render, so the second
        // callback just passes it on. Here the wait for content is part of the question, so a
        // session lost during the wait is revived as well.
        askReviving(
            importID, commandID,
            [self = *this, runtime, importID, commandID, actionID](SnapshotCompletion answered) mutable {
                runtime.snapshot(importID, commandID, actionID,
                                 [self, importID, commandID, actionID,
                                  answered = std::move(answered)](AsyncResult<GenericJSSnapshot> first) mutable {
                                     self.afterFirstSnapshot(std::move(first), importID, commandID, actionID,
                                                             std::move(answered));
                                 });
            },
            [](GenericJSSnapshot fresh, SnapshotCompletion answered) { answered(std::move(fresh)); },
            std::move(finish));
    } else {
        invokeAction(request, action, *found, std::move(finish));
    }
}

// Sends an action with the form's values to the session. The action's id may no longer exist in a
// restarted session, so the retry first looks for its counterpart in the fresh list and reports a
// failure if there is none.
void RaycastExtensionRuntimeService::invokeAction(const ExtensionRuntimeRequest& request, const std::string& action,
                                                  const Found& found, SnapshotCompletion completion) const {
    const auto& importID = found.first.id;
    const auto& commandID = found.second.name;
    // The values are read once and kept in the closure, which is copied into both callbacks below,
    // so a retry after a restart sends exactly what the first attempt sent.
    auto invoke = [self = *this, importID, commandID,
                   values = formValues(ExtensionRuntimeContext::value(request, "formValuesJSON"))](
                      const std::string& actionID, SnapshotCompletion answered) {
        self.parts_->javaScriptRuntime.invoke(importID, commandID, actionID, values,
                                              [self, importID, commandID, actionID, answered = std::move(answered)](
                                                  AsyncResult<GenericJSSnapshot> answer) mutable {
                                                  self.afterFirstSnapshot(std::move(answer), importID, commandID,
                                                                          actionID, std::move(answered));
                                              });
    };
    askReviving(
        importID, commandID, [invoke, action](SnapshotCompletion answered) { invoke(action, std::move(answered)); },
        [invoke, request](GenericJSSnapshot fresh, SnapshotCompletion answered) {
            // For a row action the fresh list may give another id than the request had. An action
            // that belongs to no row comes back unchanged and is simply invoked again.
            if (const auto matching = matchingAction(fresh, request)) {
                invoke(*matching, std::move(answered));
            } else {
                answered(AsyncFailure("The extension started again and no longer shows \"" + request.displayName +
                                      "\". Choose it again from the list."));
            }
        },
        std::move(completion));
}

void RaycastExtensionRuntimeService::completeRun(GenericJSSnapshot snapshot, const ExtensionRuntimeRequest& request,
                                                 const Found& found,
                                                 StoreCompletion<ExtensionRuntimeResult> completion) const {
    const auto query = ExtensionRuntimeContext::value(request, "query");
    // A re-read list is searched again with the query the request carries, so that a refresh keeps
    // the results for what the user typed. Other actions, other surfaces and requests without a
    // query skip the search.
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

// Performs the effects first and builds the result afterwards, because the result depends on how
// they went: a paste may only have copied its text, and an open may have failed. The launch
// requests come last and take over both the result and the completion.
void RaycastExtensionRuntimeService::performAndBuildResult(GenericJSSnapshot snapshot,
                                                           const ExtensionRuntimeRequest& request, const Found& found,
                                                           StoreCompletion<ExtensionRuntimeResult> completion) const {
    // The filtered effects are a separate list. The snapshot keeps its full one, which the steps
    // after the performing still read.
    auto effects = RaycastExtensionRuntimeSupportResolver::runtimeEffects(snapshot.effects, request.action);
    performGenericJSEffects(std::move(effects), parts_->javaScriptEffects,
                            [self = *this, snapshot = std::move(snapshot), request, found,
                             completion = std::move(completion)](GenericJSPerformedEffects performed) mutable {
                                auto result = self.runResult(snapshot, request, found);
                                if (performed.pasteOnlyCopied) {
                                    sayOnlyCopied(result);
                                }
                                // This check has to stay behind the one for the paste. If both
                                // apply, the copied message and its success phase are replaced by
                                // the reason the open failed.
                                if (performed.openFailure) {
                                    sayOpenFailed(result, std::move(*performed.openFailure));
                                }
                                self.answerExtensionRequests(snapshot.effects, found);
                                self.launchRequested(std::move(result), snapshot.effects, request.context, found,
                                                     std::move(completion));
                            });
}

// Maps the snapshot to what the launcher shows, then adjusts it by action. It also ends the
// session of a command that is finished, so it is more than a conversion and must run once per
// run.
ExtensionRuntimeResult RaycastExtensionRuntimeService::runResult(const GenericJSSnapshot& snapshot,
                                                                 const ExtensionRuntimeRequest& request,
                                                                 const Found& found) const {
    const auto& [summary, command] = found;
    auto mapped = parts_->javaScriptMapper.resultMapper.result(snapshot, summary.id, command.name, command.title);
    const auto& action = request.action;
    if (action == "execute-no-view") {
        // A command without a view is done once its result is known, unless it
        // waits for the user to answer what it presents.
        if (!presentsDocument(snapshot)) {
            parts_->javaScriptRuntime.cancel(summary.id, command.name);
        }
        return mapped;
    }
    // The first run has returned above, so this is reached by later actions such as the answer to
    // a confirmation. If the answer leads to another document, the surface is not none and the
    // session stays alive for it.
    if (command.mode == "no-view" && snapshot.surface.kind() == GenericJSSurface::Kind::none) {
        // The command without a view has finished after the user's answer.
        parts_->javaScriptRuntime.cancel(summary.id, command.name);
        mapped.effects.insert(ExtensionRuntimeEffect::dismissLauncher);
        return mapped;
    }
    // Both of these update what is already on screen, so their mapped result is used as it stands,
    // without a request to reload the scope.
    if (action == "render" || action == GenericJSReservedID::loadMoreAction) {
        return mapped;
    }
    // A list normally replaces the one on screen, but one that was pushed, came from a form or was
    // opened from a detail needs a presentation of its own. The answer to a confirmation is left
    // out even if its context matches, so a list it returns reloads the scope.
    const bool keepsPresentation =
        !answersConfirmation(action) &&
        (contextHas(request, "actionKind", "push") || contextHas(request, "actionKind", "submitform") ||
         contextHas(request, "actionKind", "formchange") || contextHas(request, "sourceSurface", "detail"));
    if (!keepsPresentation && isList(snapshot)) {
        // The launcher reloads the scope it shows instead of opening another.
        mapped.presentation.reset();
        mapped.effects.insert(ExtensionRuntimeEffect::refreshScope);
    }
    return mapped;
}

// Turns a JSON object text into a flat map of strings. No text, text that can't be parsed and a
// document that is not an object all give an empty map, so callers can't tell them from an object
// without entries.
RaycastExtensionRuntimeService::Values
RaycastExtensionRuntimeService::formValues(const std::optional<std::string>& json) {
    const auto document = json ? parseGenericJSDocument(*json) : std::nullopt;
    if (!document || !document->is_object()) {
        return {};
    }
    Values values;
    for (const auto& [name, value] : document->items()) {
        // A value the reader gives no string for is kept as its JSON text. For an array of two
        // strings dump() writes ["a","b"], without spaces.
        values[name] = RaycastJSONPathReader::string({}, value).value_or(value.dump());
    }
    return values;
}

// The launch arguments are stored under another key but in the same form, so they share the
// parsing and its empty result for unreadable text.
RaycastExtensionRuntimeService::Values
RaycastExtensionRuntimeService::arguments(const std::map<std::string, std::string>& context) {
    return formValues(ExtensionRuntimeContext::value(context, "argumentsJSON"));
}

GenericJSRuntimeConfiguration
RaycastExtensionRuntimeService::javaScriptConfiguration(const StoreInstalledExtension& summary,
                                                        const StoreExtensionCommand& command, const Start& start) {
    // Each path is built below the import directory: for an import directory /data/ext the assets
    // are expected in /data/ext/runtime/build/assets. The paths are only put together here,
    // without a check that they exist.
    const std::filesystem::path folder(summary.importDirectory);
    GenericJSRuntimeConfiguration configuration{
        .preferencesPath = (folder / "raycast-preferences.json").string(),
        .storagePath = (folder / "local-storage.json").string(),
        .assetsPath = (folder / "runtime" / "build" / "assets").string(),
        .commandMode = command.mode,
        .arguments = start.arguments,
        .launchType = start.launchType,
        .launchContext = start.launchContext,
        .commandName = command.name,
        .extensionName = summary.packageName,
        .ownerOrAuthorName = summary.author,
    };
    // The extension's own preferences are gone through before the command's. A checkbox name found
    // in both lists is added twice.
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
