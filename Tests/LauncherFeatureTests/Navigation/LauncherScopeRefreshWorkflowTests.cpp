/*
 * Drives reloads of an open scope on an executor whose time the tests advance by hand. A typed
 * query waits for a debounce, a direct reload sends at once, and rows that carry an interval arm a
 * timer for the next read. Answers are played through the fake provider; one that still belongs to
 * the current scope and load replaces the rows and is cached, while a stale one is dropped. Each
 * answer takes its call out of the fake's queue, so a non-empty queue means that a new request was
 * sent.
 */
#include "ScopeEnvironmentFixture.hpp"

#include <thread>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;

namespace {

struct ScopeRefreshFixture : ScopeEnvironmentFixture {
    LauncherScopeRefreshWorkflow& refresh = *env.refresh;
};

// The interval travels as text in the command's metadata, so a list asks to be read again simply
// by containing such a row.
std::vector<LauncherCommand> refreshingCommands(const std::string& intervalMS) {
    return {makeRuntimeCommand("live", {{"scopeRefreshIntervalMS", intervalMS}})};
}

} // namespace

TEST_F(ScopeRefreshFixture, TypingReloadsOnceWithTheLastQueryAfterTheDebounce) {
    openExtensionScope();
    refresh.setQuery("a");
    main.advance(100ms);
    refresh.setQuery("ab");
    main.advance(100ms);
    refresh.setQuery("abc");
    // Each keystroke restarts the 250 ms wait. Keys at 0, 100 and 200 ms therefore lead to one
    // request at 450 ms, and none at 449 ms.
    main.advance(249ms);
    EXPECT_TRUE(fake.commandsCalls.empty());
    main.advance(1ms);
    ASSERT_EQ(fake.commandsCalls.size(), 1u);
    // Copied because answering removes the call, and the request is needed afterwards as the cache
    // key.
    const auto sent = fake.commandsCalls.front().request;
    EXPECT_EQ(sent.query, "abc");
    EXPECT_EQ(sent.context.at("scopeLoad"), "refresh");
    EXPECT_TRUE(session.isLoading());

    answerCommands(makeCommands("r", 3));
    EXPECT_EQ(session.commands(), makeCommands("r", 3));
    EXPECT_FALSE(session.isLoading());
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"commandsChanged(first)"})
        << "the rows for a typed query are new: the first is selected";
    EXPECT_EQ(session.cachedCommands(sent), makeCommands("r", 3));
}

TEST_F(ScopeRefreshFixture, AScopeThatCannotReloadOnlyKeepsItsQuery) {
    session.open("My Schedule", makeCommands("s", 1), std::nullopt, std::nullopt, std::nullopt, {});
    // The rows do ask for an interval, but the scope was opened with neither a request nor a
    // refresh action, so there is nothing to reload from and no timer may be armed.
    refresh.scheduleRefresh(refreshingCommands("1000"));
    refresh.setQuery("team");
    EXPECT_EQ(session.query(), "team");
    EXPECT_FALSE(env.refresh->scheduler().hasDebounceTask());
    EXPECT_FALSE(env.refresh->scheduler().hasAutoRefreshTask());
    main.advance(5s);
    EXPECT_TRUE(fake.commandsCalls.empty());
}

TEST_F(ScopeRefreshFixture, AStaleReloadChangesNothingNotEvenTheLoadingFlags) {
    openExtensionScope();
    refresh.reload("old");
    ASSERT_EQ(fake.commandsCalls.size(), 1u);
    // The replacement is itself loading. The old reload's empty answer must not clear flags that
    // now belong to this newer load.
    session.openLoading("Replacement", makeStoreRequest("other"), std::nullopt, std::nullopt);
    env.store->setVisibleTotalCount(7);
    recorder.clear();

    answerCommands(std::nullopt);
    EXPECT_TRUE(session.isLoading());
    EXPECT_TRUE(session.isOpening());

    session.open("Replacement 2", makeCommands("x", 1), makeStoreRequest("other"), std::nullopt, std::nullopt, {});
    refresh.reload("q");
    // A changed title alone is enough to make the running reload stale, although the request and
    // the query stay the same.
    session.setTitle("Renamed");
    recorder.clear();
    answerCommands(makeCommands("late", 2));
    EXPECT_EQ(session.commands(), makeCommands("x", 1));
    // A dropped answer must stay out of the cache as well, or it could turn up later for the same
    // query.
    EXPECT_EQ(session.cachedCommands(LauncherScopeProvider::scopeLoadRequest(makeStoreRequest("other"), "q")),
              std::nullopt);
    EXPECT_EQ(env.store->visibleTotalCount(), 7);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ScopeRefreshFixture, AReloadWithoutResultEndsLoadingAndKeepsTheCommands) {
    openExtensionScope();
    refresh.reload("q");
    EXPECT_TRUE(session.isLoading());
    answerCommands(std::nullopt);
    EXPECT_FALSE(session.isLoading());
    // An answer without a result differs from an empty list: the two rows from opening stay, and
    // no change is reported.
    EXPECT_EQ(session.commands(), makeCommands("e", 2));
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ScopeRefreshFixture, AutoRefreshRearmsItselfWithTheQueryCurrentAtTheEndOfEachReload) {
    openExtensionScope();
    refresh.reload("first");
    answerCommands(refreshingCommands("2000"));
    // The rows have arrived, but their interval says the list is not finished, so the scope still
    // counts as loading.
    EXPECT_TRUE(session.isLoading());
    EXPECT_TRUE(env.refresh->scheduler().hasAutoRefreshTask());

    // The interval runs from the answer, so the next read is due at exactly 2000 ms and not at
    // 1999 ms.
    main.advance(1999ms);
    EXPECT_TRUE(fake.commandsCalls.empty());
    main.advance(1ms);
    ASSERT_EQ(fake.commandsCalls.size(), 1u);
    EXPECT_EQ(fake.commandsCalls.front().request.query, "first");

    // Rows without an interval end the cycle, which clears the loading flag and leaves no timer.
    answerCommands(makeCommands("plain", 1));
    EXPECT_FALSE(session.isLoading());
    EXPECT_FALSE(env.refresh->scheduler().hasAutoRefreshTask());
    main.advance(10s);
    EXPECT_TRUE(fake.commandsCalls.empty());
}

TEST_F(ScopeRefreshFixture, CancellingATimerThatFiredAlsoCancelsItsReload) {
    openExtensionScope();
    refresh.setQuery("a");
    main.advance(250ms);
    ASSERT_EQ(fake.commandsCalls.size(), 1u);
    // The token is kept because the call leaves the queue when answered; the copy still shows the
    // cancellation.
    const auto firstReload = fake.commandsCalls.front().token;

    // The first timer has already fired, so cancelling it alone would do nothing. The new
    // keystroke has to reach the request in flight, whose answer is then ignored.
    refresh.setQuery("ab");
    EXPECT_TRUE(firstReload.isCancelled());
    answerCommands(makeCommands("stale", 1));
    EXPECT_EQ(session.commands(), makeCommands("e", 2));
    EXPECT_TRUE(recorder.events.empty());

    // The same holds for an auto-refresh whose reload is in flight.
    main.advance(250ms);
    // This answers the "ab" reload. Its 500 ms interval arms the timer that sends the next call.
    answerCommands(refreshingCommands("500"));
    main.advance(500ms);
    ASSERT_EQ(fake.commandsCalls.size(), 1u);
    const auto autoReload = fake.commandsCalls.front().token;
    env.lifecycle->close();
    EXPECT_TRUE(autoReload.isCancelled());
}

TEST_F(ScopeRefreshFixture, StoppingAutoRefreshLeavesAPendingDebouncedReload) {
    openExtensionScope();
    refresh.scheduleRefresh(refreshingCommands("1000"));
    refresh.setQuery("q");
    refresh.stopAutoRefresh();
    EXPECT_FALSE(session.isLoading());
    main.advance(250ms);
    EXPECT_EQ(fake.commandsCalls.size(), 1u);
    // Two seconds is well past the 1000 ms interval, so a surviving auto-refresh would have sent a
    // second call.
    main.advance(2s);
    EXPECT_EQ(fake.commandsCalls.size(), 1u);
}

TEST_F(ScopeRefreshFixture, OnlyStoreReloadsSetTheVisibleTotal) {
    session.open("Store", makeCommands("s", 1), std::nullopt, CommandAction::OpenStore{}, std::nullopt, {});
    // This scope has no request, so the reload goes by its refresh action and asks for the first
    // page of 120 rows.
    refresh.reload("git");
    ASSERT_EQ(fake.storePageCalls.size(), 1u);
    EXPECT_EQ(fake.storePageCalls.front().offset, 0);
    EXPECT_EQ(fake.storePageCalls.front().limit, 120);
    answerStorePage(makeCommands("g", 2), 42);
    EXPECT_EQ(env.store->visibleTotalCount(), 42);

    fake.clipboard = makeCommands("clip", 2);
    session.open("Clipboard History", {}, std::nullopt, CommandAction::OpenClipboardHistory{}, std::nullopt, {});
    refresh.reload("x");
    main.runUntilIdle();
    EXPECT_EQ(fake.clipboardQueries.back(), std::make_pair(std::string("x"), 80));
    EXPECT_EQ(session.commands(), makeCommands("clip", 2));
    // The clipboard reload has no total to report and must leave the store's 42 untouched.
    EXPECT_EQ(env.store->visibleTotalCount(), 42);
}

TEST_F(ScopeRefreshFixture, AnAnswerFromAnotherThreadIsAppliedOnTheMainExecutor) {
    openExtensionScope();
    refresh.reload("q");
    // Taking the call out first means the worker thread touches only this one reply and not the
    // shared queue.
    auto call = takeFront(fake.commandsCalls);
    std::thread provider([&call] { call.reply(std::optional(makeCommands("worker", 1))); });
    provider.join();
    // The reply has surely been made after the join, yet the old rows still show: the result waits
    // until the main executor runs.
    EXPECT_EQ(session.commands(), makeCommands("e", 2));
    main.runUntilIdle();
    EXPECT_EQ(session.commands(), makeCommands("worker", 1));
}

TEST(LauncherScopeProviderTests, ReloadRequestsCarryTheQueryAndAScopeLoadOfRefresh) {
    auto request = makeStoreRequest("list");
    // The existing "scopeLoad" value is overwritten while unrelated keys are kept. An empty query
    // is sent as a present empty string, not as no query.
    request.context = {{"keep", "1"}, {"scopeLoad", "open"}};
    const auto reload = LauncherScopeProvider::scopeLoadRequest(request, "");
    EXPECT_EQ(reload.query, std::optional<std::string>(""));
    EXPECT_EQ(reload.context, (std::map<std::string, std::string>{{"keep", "1"}, {"scopeLoad", "refresh"}}));
    EXPECT_EQ(reload.reportPath, request.reportPath);
}

TEST_F(ScopeRefreshFixture, RuntimeScopesReloadOnlyFromAScopePresentation) {
    std::vector<std::optional<LauncherScopeProvider::Result>> results;
    const auto provider = fake.provider();
    // The context already holds a query, so the request below proves that "old" is replaced by
    // "new" and not kept.
    const CommandAction runtime = ExtensionRuntimeRequest{"rt", "kind", "item", "Item", "open", {{"query", "old"}}};
    const auto reload = [&] {
        provider.loadScope(main, std::nullopt, runtime, "new", 120, CancellationToken(),
                           [&](auto result) { results.push_back(std::move(result)); });
    };
    reload();
    ASSERT_EQ(fake.runCalls.size(), 1u);
    EXPECT_EQ(fake.runCalls.front().request.context,
              (std::map<std::string, std::string>{{"query", "new"}, {"loadAvailableRepositories", "true"}}));
    // A detail presentation has no rows to offer a scope, so the result is empty even though the
    // run succeeded.
    answerRun(ExtensionRuntimeResult{.presentation = ExtensionRuntimePresentation::Detail{CommandDetailDocument{}}});
    reload();
    answerRun(ExtensionRuntimeResult{.presentation = ExtensionRuntimePresentation::Scope{makeCommands("s", 1)}});
    reload();
    takeFront(fake.runCalls).reply(failure("x"));
    main.runUntilIdle();
    // A schedule action and a missing action both have nothing to reload from. They still call
    // back with an empty result, and the main executor is not run again before the count of five
    // is checked.
    provider.loadScope(main, std::nullopt, CommandAction(CommandAction::OpenSchedule{}), "q", 120, CancellationToken(),
                       [&](auto result) { results.push_back(std::move(result)); });
    provider.loadScope(main, std::nullopt, std::nullopt, "q", 120, CancellationToken(),
                       [&](auto result) { results.push_back(std::move(result)); });

    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[0], std::nullopt);
    EXPECT_EQ(results[1], (LauncherScopeProvider::Result{makeCommands("s", 1), std::nullopt, std::nullopt}));
    EXPECT_EQ(results[2], std::nullopt);
    EXPECT_EQ(results[3], std::nullopt);
    EXPECT_EQ(results[4], std::nullopt);
    EXPECT_TRUE(fake.runCalls.empty() && fake.commandsCalls.empty() && fake.storePageCalls.empty());
}

TEST_F(ScopeRefreshFixture, AListThatKeepsLoadingIsReadAgainForThirtySecondsThenLeftAsItShows) {
    openExtensionScope();
    refresh.scheduleRefresh(refreshingCommands("250"));
    int reads = 0;
    // The bound of 1000 only keeps the test finite if the refresh never stops; the expected way
    // out is the break.
    for (; reads < 1000; ++reads) {
        main.advance(250ms);
        if (fake.commandsCalls.empty()) {
            break;
        }
        main.advance(10ms); // each read takes a moment
        answerCommands(refreshingCommands("250"));
    }
    // Read 115 is answered at 115 × 260 = 29900 ms, inside the limit, so another is armed. Read
    // 116 is answered at 30160 ms, past 30 s, and arms nothing.
    EXPECT_EQ(reads, 116) << "every 260 ms until 30 s have passed since the list first asked";
    // The last rows still ask for an interval, so it is the time limit and not the answer that
    // ends the loading state.
    EXPECT_FALSE(session.isLoading());
    EXPECT_FALSE(env.refresh->scheduler().hasAutoRefreshTask());

    // Typing is a new load: the list is read again while it loads for that query.
    refresh.setQuery("b");
    main.advance(250ms);
    answerCommands(refreshingCommands("250"));
    EXPECT_TRUE(session.isLoading());
    main.advance(250ms);
    EXPECT_EQ(fake.commandsCalls.size(), 1u);
}

TEST_F(ScopeRefreshFixture, WhatTheExtensionSaidWhileItsListLoadedIsToldBesideTheRowsNotAsOne) {
    openExtensionScope();
    refresh.reload("q");
    auto answered = makeCommands("r", 2);
    // The message travels inside the command list as a carrier, so it has to be taken out before
    // the rows are shown, or it would appear as a third row.
    answered.push_back(
        CommandScopeMessage{"Could not load the feed", CommandExecutionFeedback::Phase::failure}.carrier());
    answerCommands(answered);
    EXPECT_EQ(session.commands(), makeCommands("r", 2));
    // The rows are reported before the message.
    EXPECT_EQ(recorder.lines(),
              (std::vector<std::string>{"commandsChanged", "message(failure, Could not load the feed)"}));
    // The cache holds the rows without the carrier, so reading them from there does not bring the
    // message back.
    EXPECT_EQ(session.cachedCommands(LauncherScopeProvider::scopeLoadRequest(makeStoreRequest("list"), "q")),
              makeCommands("r", 2));
}

TEST_F(ScopeRefreshFixture, TheCommandAListHandedOverToWhileItReloadedRunsOnceTheRowsShow) {
    openExtensionScope();
    refresh.reload("q");
    auto answered = makeCommands("r", 2);
    // The carrier stands first here, whereas the message above came last, yet the launch is still
    // reported after the rows have changed.
    answered.insert(answered.begin(),
                    CommandScopeLaunch{makeNavigationCommand("habits", makeStoreRequest("habits"))}.carrier());
    answerCommands(answered);
    EXPECT_EQ(session.commands(), makeCommands("r", 2));
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"commandsChanged", "launch(habits)"}));
}
