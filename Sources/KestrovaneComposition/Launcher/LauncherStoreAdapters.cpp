/*
 * Connects the launcher's callbacks to one `StoreCoordinator`. A call is packed into a request,
 * the store's answering event is narrowed to the one case that fits, and a different case becomes
 * an empty value instead of an error. The closures made here keep a reference to the coordinator,
 * so it must outlive them. For the index, `loadStoreExtensions` comes first, because
 * `loadStoreCommands` works from the list it is given and does not reload.
 */
#include "KestrovaneComposition/Launcher/LauncherStoreAdapters.hpp"

#include "LauncherFeature/Interaction/LauncherExecutionOutcome.hpp"
#include "StoreFeature/StoreCoordinator.hpp"

#include <memory>

namespace kestrovane {
namespace {

// Sends the request and hands `read`'s view of the answer to `reply`; failures pass through.
template <typename T, typename Read>
void sendRuntimeRequest(StoreCoordinator& store, StoreRuntimeRequest request, const CancellationToken& token,
                        LauncherScopeProvider::Reply<T> reply, Read read) {
    // The callback owns `reply` and a copy of `read`, so it does not depend on this call's locals
    // if the answer arrives after it has returned.
    store.handleRuntimeRequest(request, token,
                               [reply = std::move(reply), read](AsyncResult<StoreRuntimeEvent> answer) mutable {
                                   if (answer.failed()) {
                                       reply(answer.failure());
                                   } else {
                                       reply(read(answer.value()));
                                   }
                               });
}

// Asks the store synchronously and returns a copy of the expected case, or `nullopt` when the
// event holds another one. The copy is needed because `answer` points into the local `event`.
template <typename Case> std::optional<Case> resolved(StoreCoordinator& store, StoreExtensionFormRequest request) {
    const auto event = store.resolveForm(request);
    if (const auto* answer = event.as<Case>()) {
        return *answer;
    }
    return std::nullopt;
}

} // namespace

// Sets only the callbacks assigned below and leaves the provider's other members as they were.
// Whatever these held before is replaced.
void LauncherStoreAdapters::addStore(LauncherScopeProvider& provider, StoreCoordinator& store) {
    using Commands = LauncherScopeProvider::Commands;
    provider.commands = [&store](const StoreExtensionCommandRequest& request, CancellationToken token,
                                 LauncherScopeProvider::Reply<std::optional<Commands>> reply) {
        sendRuntimeRequest(store, StoreRuntimeRequest::ExtensionCommands{request}, token, std::move(reply),
                           [](const StoreRuntimeEvent& event) {
                               // An event of another kind and a `Commands` event without a list
                               // both end as `nullopt`, so the receiver cannot tell them apart. A
                               // real failure takes the separate path in `sendRuntimeRequest`.
                               const auto* commands = event.as<StoreRuntimeEvent::Commands>();
                               return commands != nullptr ? commands->commands : std::nullopt;
                           });
    };
    provider.run = [&store](const ExtensionRuntimeRequest& request, CancellationToken token,
                            LauncherScopeProvider::Reply<std::optional<ExtensionRuntimeResult>> reply) {
        sendRuntimeRequest(store, StoreRuntimeRequest::Native{request}, token, std::move(reply),
                           [](const StoreRuntimeEvent& event) {
                               const auto* native = event.as<StoreRuntimeEvent::NativeResult>();
                               return native != nullptr ? std::optional(native->result) : std::nullopt;
                           });
    };
    provider.cancelRuntime = [&store](const StoreExtensionCommandRequest& request) {
        // The empty callback means nothing here waits for the cancellation to complete.
        store.cancelRuntime(request, [] {});
    };
    provider.holdRuntime = [&store](const StoreExtensionCommandRequest& request, bool held) {
        store.holdRuntime(request, held);
    };
    provider.storePage = [&store](const std::string& query, int offset, int limit, CancellationToken token,
                                  LauncherScopeProvider::Reply<StorePage> reply) {
        sendRuntimeRequest(store, StoreRuntimeRequest::StorePageQuery{query, offset, limit}, token, std::move(reply),
                           [](const StoreRuntimeEvent& event) {
                               // An unexpected event yields a default-constructed page, not a
                               // failure, so the receiver sees a normal reply.
                               const auto* page = event.as<StoreRuntimeEvent::StorePageResult>();
                               return page != nullptr ? page->page : StorePage{};
                           });
    };
    provider.canOpenNativeView = [&store](const StoreExtensionCommandRequest& request) {
        return store.canOpenNativeView(request);
    };
    provider.reportURL = [&store](const StoreExtensionCommandRequest& request) { return store.reportURL(request); };
    provider.importedCommandMode = [&store](const StoreExtensionCommandRequest& request) {
        return store.importedCommandMode(request);
    };
    provider.importExtension = [&store](const ExtensionImportRequest& request,
                                        std::function<void(StoreImportEvent)> onEvent, OnceCallable<void()> done) {
        // Held through a shared pointer so that the event callback and any copies of it refer to
        // the same `done`.
        auto finished = std::make_shared<OnceCallable<void()>>(std::move(done));
        store.importExtension(request, [onEvent = std::move(onEvent), finished](const StoreImportEvent& event) {
            onEvent(event);
            // `Started` only announces the import, so it never runs `done`. For `Started` followed
            // by one other event, `onEvent` runs twice and `done` once, after the second. The
            // check on `*finished` skips the call when there is nothing to run.
            if (!event.is<StoreImportEvent::Started>() && *finished) {
                (*finished)();
            }
        });
    };
}

// The form questions are answered on the spot through `resolved`, each with an empty fallback.
// Only `updateForm` can go on to a runtime request, whose result arrives through its completion.
LauncherExtensionInputClient LauncherStoreAdapters::extensionInput(StoreCoordinator& store) {
    return {
        .inlineArguments =
            [&store](const LauncherCommand& command) {
                const auto answer = resolved<StoreExtensionFormEvent::InlineArguments>(
                    store, StoreExtensionFormRequest::InlineArguments{command});
                return answer ? answer->arguments : std::vector<LauncherInlineArgument>();
            },
        .inlineSubmission =
            [&store](const LauncherCommand& command, const LauncherFieldValues& values) {
                const auto answer = resolved<StoreExtensionFormEvent::Action>(
                    store, StoreExtensionFormRequest::InlineSubmission{command, values});
                // `action` is optional itself, so `nullopt` covers both an unexpected event and an
                // answer that carries no action.
                return answer ? answer->action : std::nullopt;
            },
        .defaultFormValues =
            [&store](const CommandFormDocument& form) {
                const auto answer =
                    resolved<StoreExtensionFormEvent::Values>(store, StoreExtensionFormRequest::Defaults{form});
                return answer ? answer->values : LauncherFieldValues();
            },
        .encodeFormSubmission = [&store](const CommandFormDocument& form,
                                         const LauncherFieldValues& values) -> std::optional<std::string> {
            const auto answer = resolved<StoreExtensionFormEvent::Encoded>(
                store, StoreExtensionFormRequest::EncodeSubmission{form, values});
            // `nullopt` keeps a form that could not be encoded distinct from one whose encoded
            // text is empty.
            return answer ? std::optional(answer->json) : std::nullopt;
        },
        .reloadImportedCommands =
            [&store](const std::vector<LauncherCommand>& commands) {
                // Imported commands are recognised by their action type and dropped, then the
                // store's current ones are appended. With A, x, B given and x, y enabled in the
                // store, the result is A, B, x, y. Without the drop, x would be listed twice, and
                // an extension since disabled would stay.
                std::vector<LauncherCommand> merged;
                for (const auto& command : commands) {
                    if (!command.execution().action.is<StoreExtensionCommandRequest>()) {
                        merged.push_back(command);
                    }
                }
                for (auto& imported : store.enabledImportedCommands(store.loadImportedSummaries())) {
                    merged.push_back(std::move(imported));
                }
                return merged;
            },
        .updateForm =
            [&store](const CommandFormDocument& form, const LauncherFieldValues& values, const CancellationToken& token,
                     LauncherExtensionInputClient::FormUpdateCompletion completion) {
                // `change` is null when the form has no change action or when that action is not a
                // runtime request. It points into `form`, so it is valid only during this call.
                const auto* change = form.changeAction ? form.changeAction->as<ExtensionRuntimeRequest>() : nullptr;
                const auto encoded = change != nullptr
                                         ? resolved<StoreExtensionFormEvent::Encoded>(
                                               store, StoreExtensionFormRequest::EncodeSubmission{form, values})
                                         : std::nullopt;
                // Nothing to run, or values that could not be encoded: the completion gets an
                // empty outcome before this call returns, and no runtime request is sent.
                if (!encoded) {
                    completion(std::optional<LauncherExecutionOutcome>());
                    return;
                }
                // Works on a copy, so the form's own action stays as declared and every update
                // starts from it. The assignment below replaces any `formValuesJSON` already in
                // the context.
                auto request = *change;
                request.context["formValuesJSON"] = encoded->json;
                store.handleRuntimeRequest(
                    StoreRuntimeRequest::Native{std::move(request)}, token,
                    [completion = std::move(completion)](AsyncResult<StoreRuntimeEvent> answer) mutable {
                        // A failure is passed on as one, while an answer of another kind gives the
                        // same empty outcome as a form without a change action.
                        if (answer.failed()) {
                            completion(answer.failure());
                            return;
                        }
                        const auto* native = answer.value().as<StoreRuntimeEvent::NativeResult>();
                        completion(
                            native != nullptr
                                ? std::optional(LauncherExecutionOutcome::fromExtensionRuntimeResult(native->result))
                                : std::nullopt);
                    });
            },
    };
}

// The reload must come before the snapshot, or the list could miss changes to the imported
// extensions. The result is a separate constant vector, which holders can share while the store
// reloads again.
StoreInstalledExtensions LauncherStoreAdapters::loadStoreExtensions(StoreCoordinator& store) {
    store.reloadImportedExtensions();
    return std::make_shared<const std::vector<StoreInstalledExtension>>(store.snapshot().importedExtensions);
}

// A null list gives no commands. Extensions that are not enabled are left out by the store.
std::vector<LauncherCommand> LauncherStoreAdapters::loadStoreCommands(const StoreCoordinator& store,
                                                                      const StoreInstalledExtensions& extensions) {
    return extensions ? store.enabledImportedCommands(*extensions) : std::vector<LauncherCommand>();
}

// Wraps `nativeActions` so that one completion delivers both sets. It is called for every command
// without a test, so it must be callable, and the completion runs only once it has answered.
LauncherActionPaletteCoordinator::ExtensionActions
LauncherStoreAdapters::extensionActions(const StoreCoordinator& store,
                                        LauncherActionPaletteCoordinator::ExtensionActions nativeActions) {
    return [&store, nativeActions = std::move(nativeActions)](
               const LauncherCommand& command, const CancellationToken& token,
               OnceCallable<void(LauncherActionPaletteCoordinator::Actions)> completion) {
        // The store's actions are read here, when the request is made, and travel with the
        // callback. A change in the store before the native answer does not show up in them.
        nativeActions(command, token,
                      [declared = store.actions(command),
                       completion = std::move(completion)](LauncherActionPaletteCoordinator::Actions offered) mutable {
                          // Store actions come first and the native ones follow: a, b from the
                          // store and c from `nativeActions` give a, b, c. Duplicates are not
                          // removed.
                          declared.insert(declared.end(), std::make_move_iterator(offered.begin()),
                                          std::make_move_iterator(offered.end()));
                          completion(std::move(declared));
                      });
    };
}

} // namespace kestrovane
