/*
 * Offers the builders, event formatter, recorder and fake provider that the navigation tests
 * share. The builders fill in the fields a test has no interest in. Code under test calls the
 * provider made by the fake, and each parked call appears here as a queue entry holding its
 * arguments and reply. The test inspects the entry, takes it and answers.
 */
#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Navigation/LauncherScopeEvent.hpp"
#include "LauncherFeature/Navigation/LauncherScopeEventSink.hpp"
#include "LauncherFeature/Navigation/LauncherScopeProvider.hpp"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace kestrovane::test {

// An empty title selects the default one, so this cannot make a command whose title is empty.
LauncherCommand makeNavigationCommand(std::string id, CommandAction action = CommandAction::OpenSettings{},
                                      CommandCategory category = CommandCategory::extensions, std::string title = "");
// A count of zero or less gives an empty list.
std::vector<LauncherCommand> makeCommands(const std::string& prefix, int count);
// A command whose action is an extension-runtime request carrying `context`.
LauncherCommand makeRuntimeCommand(std::string id, std::map<std::string, std::string> context,
                                   std::string itemID = "item", std::string action = "open");
// Leaving out the query gives a request with none, which is not equal to one with an empty query.
StoreExtensionCommandRequest makeStoreRequest(std::string commandID, std::optional<std::string> query = std::nullopt);
// A titled detail page and a form that submits a no-op, both named `id`.
CommandDetailDocument makeDetail(std::string id);
CommandFormDocument makeForm(std::string id);

// A readable line per event, for golden sequences: "opened(preserve)", "started(store)".
std::string describe(const LauncherScopeEvent& event);

// Records everything a sink sends.
struct ScopeEventRecorder {
    explicit ScopeEventRecorder(LauncherScopeEventSink& sink);
    // Kept whole because the lines leave out details such as the ID of a cancelled load.
    std::vector<LauncherScopeEvent> events;
    [[nodiscard]] std::vector<std::string> lines() const;
    // Drops what was recorded so far but stays attached, so later events are still collected.
    void clear() { events.clear(); }
};

// A provider whose asynchronous calls wait until the test answers them.
struct FakeScopeProvider {
    using Commands = LauncherScopeProvider::Commands;

    struct CommandsCall {
        StoreExtensionCommandRequest request;
        CancellationToken token;
        LauncherScopeProvider::Reply<std::optional<Commands>> reply;
    };
    struct RunCall {
        ExtensionRuntimeRequest request;
        CancellationToken token;
        LauncherScopeProvider::Reply<std::optional<ExtensionRuntimeResult>> reply;
    };
    struct StorePageCall {
        std::string query;
        int offset = 0;
        int limit = 0;
        CancellationToken token;
        LauncherScopeProvider::Reply<StorePage> reply;
    };
    // Unlike the other load calls, this one holds no token.
    struct ScheduleCall {
        WallTime start;
        int days = 0;
        int limit = 0;
        OnceCallable<void(Commands)> reply;
    };

    // One queue per kind of call, filled at the back and answered from the front. Order is
    // therefore kept within a kind but not between kinds.
    std::deque<CommandsCall> commandsCalls;
    std::deque<RunCall> runCalls;
    std::deque<StorePageCall> storePageCalls;
    std::deque<ScheduleCall> scheduleCalls;
    std::vector<StoreExtensionCommandRequest> cancelledRuntimes;
    // "hold <command>" / "release <command>", in order.
    std::vector<std::string> holds;

    // The rows returned for every clipboard query.
    Commands clipboard;
    std::vector<std::pair<std::string, int>> clipboardQueries;
    std::vector<std::string> clipboardOperations; // "clear", "retention", "remove:<id>"
    // Empty until the code under test starts observing, and calling an empty std::function throws.
    std::function<void()> previewsChanged;
    std::function<void()> historyChanged;

    struct ImportCall {
        ExtensionImportRequest request;
        std::function<void(StoreImportEvent)> onEvent;
        OnceCallable<void()> done;
    };
    std::deque<ImportCall> importCalls;

    bool canOpenNativeView = true;
    std::optional<std::string> importedCommandMode;

    // Every provider made here shares this object's queues and fields.
    [[nodiscard]] LauncherScopeProvider provider();
};

} // namespace kestrovane::test
