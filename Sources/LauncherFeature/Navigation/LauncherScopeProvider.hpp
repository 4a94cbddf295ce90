#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneCommandKit/CommandScopeLaunch.hpp"
#include "KestrovaneCommandKit/CommandScopeMessage.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"
#include "StoreFeature/StoreImportEvent.hpp"
#include "StoreFeature/StorePage.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class MainExecutor;

// The closures through which every command scope reaches its data; the scopes
// never call the store, the clipboard history or the calendar themselves. A
// value: copies share the same closures. Asynchronous closures take a
// cancellation token (a cancelled call may stop early) and a reply they call
// once, on any thread; the scopes move every reply to the main executor.
struct LauncherScopeProvider {
    using Commands = std::vector<LauncherCommand>;
    template <typename T> using Reply = OnceCallable<void(AsyncResult<T>)>;

    // The commands an imported extension command yields for the request; none when it yields none.
    std::function<void(const StoreExtensionCommandRequest&, CancellationToken, Reply<std::optional<Commands>>)>
        commands;
    // The result of running an extension-runtime item; none when no runtime answers.
    std::function<void(const ExtensionRuntimeRequest&, CancellationToken, Reply<std::optional<ExtensionRuntimeResult>>)>
        run;
    // Stops the extension work running for the request; nobody waits for it.
    std::function<void(const StoreExtensionCommandRequest&)> cancelRuntime;
    // While held, the extension work running for the request is not stopped for being idle.
    std::function<void(const StoreExtensionCommandRequest&, bool held)> holdRuntime;
    std::function<void(const std::string& query, int offset, int limit, CancellationToken, Reply<StorePage>)> storePage;
    // Clipboard-history commands matching the query, at most `limit`. Synchronous.
    std::function<Commands(const std::string& query, int limit)> clipboardCommands;
    std::function<void()> clearClipboard;
    std::function<void()> enforceClipboardRetention;
    std::function<void(const std::string& entryID)> removeClipboardItem;
    // The first callback hears resolved preview icons, the second history changes;
    // a later call replaces both.
    std::function<void(std::function<void()> previewsChanged, std::function<void()> historyChanged)>
        observeClipboardChanges;
    // Upcoming calendar commands from `start` for `days` days, at most `limit`. Never fails.
    std::function<void(WallTime start, int days, int limit, CancellationToken, OnceCallable<void(Commands)>)>
        scheduleCommands;
    std::function<bool(const StoreExtensionCommandRequest&)> canOpenNativeView;
    // The file URL of the import's compatibility report for the command.
    std::function<std::string(const StoreExtensionCommandRequest&)> reportURL;
    // The imported command's mode ("no-view", ...), none when it has none.
    std::function<std::optional<std::string>(const StoreExtensionCommandRequest&)> importedCommandMode;
    // Imports the extension, passing every progress event on, then calls `done`;
    // both may be called on any thread.
    std::function<void(const ExtensionImportRequest&, std::function<void(StoreImportEvent)> onEvent,
                       OnceCallable<void()> done)>
        importExtension;

    // The new commands of one scope reload.
    struct Result {
        Commands commands;
        std::optional<int> totalCount;                            // when the source pages its results
        std::optional<StoreExtensionCommandRequest> cacheRequest; // where the commands may be cached
        std::optional<CommandScopeMessage> message{};             // what the extension said while they loaded
        std::optional<CommandScopeLaunch> launch{};               // the command it handed over to meanwhile
        bool operator==(const Result&) const = default;
    };

    static constexpr int clipboardReloadLimit = 80;

    // A provider that answers empty and does nothing, for a launcher without neighbours.
    [[nodiscard]] static LauncherScopeProvider inert();

    // What a run that answered with a scope said, to be shown beside the scope.
    [[nodiscard]] static std::optional<CommandScopeMessage> message(const ExtensionRuntimeResult& result);
    // The command such a run handed over to, to be run once the scope shows.
    [[nodiscard]] static std::optional<CommandScopeLaunch> launch(const ExtensionRuntimeResult& result);

    // The request with its query set (present even when empty) and "scopeLoad" = "refresh".
    [[nodiscard]] static StoreExtensionCommandRequest scopeLoadRequest(StoreExtensionCommandRequest request,
                                                                       const std::string& query);

    // Reloads the open scope: a request wins over the refresh action; a failed
    // call or a scope kind that cannot reload answers none. A message that came
    // with the commands is taken out of them into the result. The reply runs on `main`.
    void loadScope(MainExecutor& main, const std::optional<StoreExtensionCommandRequest>& request,
                   const std::optional<CommandAction>& refreshAction, const std::string& query, int storePageLimit,
                   CancellationToken token, OnceCallable<void(std::optional<Result>)> reply) const;

    // One store page, or none when the call fails. The reply runs on `main`.
    void storePageIfAvailable(MainExecutor& main, const std::string& query, int offset, int limit,
                              CancellationToken token, OnceCallable<void(std::optional<StorePage>)> reply) const;
};

} // namespace kestrovane
