/*
 * Implements the provider's reload logic on top of its replaceable closures. `loadScope` picks one
 * data source from the request or refresh action, calls the matching closure and converts its
 * answer into a common Result, with none standing for failure or an unsupported scope.
 * Asynchronous answers pass through `replyOnMain` before they are read. The callbacks capture the
 * reply and any request they need but not the provider, so they do not depend on this copy still
 * existing when an answer arrives.
 */
#include "LauncherFeature/Navigation/LauncherScopeProvider.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/ReplyOnMain.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <utility>

namespace kestrovane {

// Every closure is set because calling an empty std::function throws std::bad_function_call. The
// asynchronous ones reply before they return, on the caller's thread, so no caller is left
// waiting.
LauncherScopeProvider LauncherScopeProvider::inert() {
    LauncherScopeProvider provider;
    provider.commands = [](const StoreExtensionCommandRequest&, CancellationToken,
                           Reply<std::optional<Commands>> reply) { reply(std::optional<Commands>()); };
    provider.run = [](const ExtensionRuntimeRequest&, CancellationToken,
                      Reply<std::optional<ExtensionRuntimeResult>> reply) {
        reply(std::optional<ExtensionRuntimeResult>());
    };
    provider.cancelRuntime = [](const StoreExtensionCommandRequest&) {};
    provider.holdRuntime = [](const StoreExtensionCommandRequest&, bool) {};
    provider.storePage = [](const std::string&, int, int, CancellationToken, Reply<StorePage> reply) {
        reply(StorePage{});
    };
    provider.clipboardCommands = [](const std::string&, int) { return Commands{}; };
    provider.clearClipboard = [] {};
    provider.enforceClipboardRetention = [] {};
    provider.removeClipboardItem = [](const std::string&) {};
    provider.observeClipboardChanges = [](std::function<void()>, std::function<void()>) {};
    provider.scheduleCommands = [](WallTime, int, int, CancellationToken, OnceCallable<void(Commands)> reply) {
        reply({});
    };
    provider.canOpenNativeView = [](const StoreExtensionCommandRequest&) { return false; };
    provider.reportURL = [](const StoreExtensionCommandRequest&) { return std::string("file:///dev/null"); };
    provider.importedCommandMode = [](const StoreExtensionCommandRequest&) { return std::optional<std::string>(); };
    // Calls `done` without any progress event, so a caller must not count on seeing one before
    // completion.
    provider.importExtension = [](const ExtensionImportRequest&, std::function<void(StoreImportEvent)>,
                                  OnceCallable<void()> done) { done(); };
    return provider;
}

std::optional<CommandScopeMessage> LauncherScopeProvider::message(const ExtensionRuntimeResult& result) {
    if (!result.message) {
        return std::nullopt;
    }
    return CommandScopeMessage{*result.message, result.feedbackPhase};
}

std::optional<CommandScopeLaunch> LauncherScopeProvider::launch(const ExtensionRuntimeResult& result) {
    if (!result.launch) {
        return std::nullopt;
    }
    return CommandScopeLaunch{*result.launch};
}

// Works on its own copy, leaving the caller's request unchanged. insert_or_assign overwrites an
// existing "scopeLoad" entry, where a plain insert would keep the old value.
StoreExtensionCommandRequest LauncherScopeProvider::scopeLoadRequest(StoreExtensionCommandRequest request,
                                                                     const std::string& query) {
    request.query = query;
    request.context.insert_or_assign("scopeLoad", "refresh");
    return request;
}

void LauncherScopeProvider::loadScope(MainExecutor& main, const std::optional<StoreExtensionCommandRequest>& request,
                                      const std::optional<CommandAction>& refreshAction, const std::string& query,
                                      int storePageLimit, CancellationToken token,
                                      OnceCallable<void(std::optional<Result>)> reply) const {
    auto loadRequest = request;
    // A store request inside the refresh action is used only when no explicit request was given;
    // both then follow the same path below.
    if (!loadRequest && refreshAction) {
        if (const auto* storeRequest = refreshAction->as<StoreExtensionCommandRequest>()) {
            loadRequest = *storeRequest;
        }
    }
    if (loadRequest) {
        // This exact request, with query and "scopeLoad" set, is both sent and returned as
        // cacheRequest, so the commands are associated with the query that produced them.
        auto cacheRequest = scopeLoadRequest(*loadRequest, query);
        commands(
            cacheRequest, token,
            replyOnMain<AsyncResult<std::optional<Commands>>>(
                main, [reply = std::move(reply), cacheRequest](AsyncResult<std::optional<Commands>> answer) mutable {
                    // The failure check comes first, since only a successful answer holds a value.
                    // An empty command list is still a value and gives a Result with no commands;
                    // only a missing list gives none.
                    if (answer.failed() || !answer.value()) {
                        reply(std::nullopt);
                        return;
                    }
                    auto commands = std::move(*answer.value());
                    // Message and launch must be taken out before the list is moved into the
                    // Result; afterwards there would be nothing left to search.
                    auto message = CommandScopeMessage::takeFrom(commands);
                    auto launch = CommandScopeLaunch::takeFrom(commands);
                    reply(Result{.commands = std::move(commands),
                                 .totalCount = std::nullopt,
                                 .cacheRequest = cacheRequest,
                                 .message = std::move(message),
                                 .launch = std::move(launch)});
                }));
        return;
    }
    if (!refreshAction) {
        reply(std::nullopt);
        return;
    }
    if (const auto* runtimeRequest = refreshAction->as<ExtensionRuntimeRequest>()) {
        auto reloadRequest = *runtimeRequest;
        // The current query replaces the one stored when the action was created, so a reload
        // follows what is typed now.
        reloadRequest.context.insert_or_assign("query", query);
        reloadRequest.context.insert_or_assign("loadAvailableRepositories", "true");
        run(reloadRequest, token,
            replyOnMain<AsyncResult<std::optional<ExtensionRuntimeResult>>>(
                main, [reply = std::move(reply)](AsyncResult<std::optional<ExtensionRuntimeResult>> answer) mutable {
                    // A failed call, a missing result and a result without a scope all end as a
                    // null pointer here. Otherwise it points into the answer, which lives until
                    // the callback ends, and the scope is copied into the Result.
                    const auto* scope = !answer.failed() && answer.value() ? answer.value()->scope() : nullptr;
                    if (!scope) {
                        reply(std::nullopt);
                        return;
                    }
                    const auto& result = *answer.value();
                    reply(Result{*scope, std::nullopt, std::nullopt, message(result), launch(result)});
                }));
        return;
    }
    // A store reload starts at offset 0: with a limit of 20 it asks for the first 20 entries, even
    // if later pages had been loaded before. The total count is passed on so that paging can
    // continue.
    if (refreshAction->is<CommandAction::OpenStore>()) {
        storePageIfAvailable(main, query, 0, storePageLimit, token,
                             [reply = std::move(reply)](std::optional<StorePage> page) mutable {
                                 if (!page) {
                                     reply(std::nullopt);
                                     return;
                                 }
                                 reply(Result{std::move(page->commands), page->totalCount, std::nullopt});
                             });
        return;
    }
    if (refreshAction->is<CommandAction::OpenClipboardHistory>()) {
        // The clipboard closure is synchronous, so this reply runs before loadScope returns;
        // callers must have their state ready before the call.
        reply(Result{clipboardCommands(query, clipboardReloadLimit), std::nullopt, std::nullopt});
        return;
    }
    reply(std::nullopt);
}

void LauncherScopeProvider::storePageIfAvailable(MainExecutor& main, const std::string& query, int offset, int limit,
                                                 CancellationToken token,
                                                 OnceCallable<void(std::optional<StorePage>)> reply) const {
    storePage(
        query, offset, limit, std::move(token),
        replyOnMain<AsyncResult<StorePage>>(main, [reply = std::move(reply)](AsyncResult<StorePage> answer) mutable {
            // Only a failed call becomes none; a successful page without commands is passed on as
            // a page, so callers can tell no matches from an error.
            if (answer.failed()) {
                reply(std::nullopt);
                return;
            }
            reply(std::move(answer.value()));
        }));
}

} // namespace kestrovane
