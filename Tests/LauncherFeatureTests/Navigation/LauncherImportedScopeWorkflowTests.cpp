/*
 * Drives the scope of an imported extension command through opening, refreshing, polling and
 * paging. An open asks the provider for a command list, which the test answers by hand; the
 * outcome shows in the session, in the recorded events and in the result handed to the caller.
 * Details and forms the extension presents are read again through separate run calls. Time passes
 * just when the test advances the executor, so limits such as 120 ms or 250 ms are checked to the
 * millisecond.
 */
#include "ScopeEnvironmentFixture.hpp"

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;

namespace {

struct ImportedScopeFixture : ScopeEnvironmentFixture {
    LauncherImportedScopeWorkflow& imported = *env.imported;
    const StoreExtensionCommandRequest request = makeStoreRequest("list");
    const LauncherCommand context = makeNavigationCommand("imported", makeStoreRequest("list"));
    std::vector<AsyncResult<LauncherScopeOpenResult>> results;

    // The user opens scopes with the panel up.
    ImportedScopeFixture() { imported.setPanelShown(true); }

    // Collects each outcome in order, so a test with two opens can see which of them was answered
    // and how.
    void open(const StoreExtensionCommandRequest& openRequest) {
        imported.open("Repositories", openRequest, context, [this](auto result) { results.push_back(result); });
    }
    [[nodiscard]] LauncherScopeOpenResult lastResult() const { return results.back().value(); }

    // Wraps a presentation as a successful runtime answer without a message, the usual reply to a
    // poll.
    static ExtensionRuntimeResult presenting(ExtensionRuntimePresentation presentation) {
        return {std::nullopt, std::move(presentation), {}, CommandExecutionFeedback::Phase::success};
    }
    static CommandDetailDocument detail(bool isLoading) { return {.id = "d", .isLoading = isLoading}; }
};

} // namespace

TEST_F(ImportedScopeFixture, ACommandWithoutANativeViewIsUnavailableAndTouchesNothing) {
    // The check comes before a load begins, so the provider is not asked and no load ID is left
    // active.
    fake.canOpenNativeView = false;
    open(request);
    EXPECT_EQ(lastResult(), LauncherScopeOpenResult(LauncherScopeOpenResult::Unavailable{"file:///reports/import.md"}));
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(fake.commandsCalls.empty());
    EXPECT_EQ(session.navigation().activeLoadID, std::nullopt);
}

TEST_F(ImportedScopeFixture, AFastAnswerOpensWithoutALoadingScope) {
    open(request);
    ASSERT_EQ(fake.commandsCalls.size(), 1u);
    // The request sent out carries a "scopeLoad" mark that the caller's request lacks. The refresh
    // action and active request below compare equal to the unmarked one, so the mark does not leak
    // into the session.
    EXPECT_EQ(fake.commandsCalls.front().request.context.at("scopeLoad"), "open");
    main.advance(50ms);
    answerCommands(makeCommands("r", 2));
    // Runs well past the 120 ms at which a loading scope would show, to prove that the answer at
    // 50 ms also called that off.
    main.advance(1s);

    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"opened(preserve)"});
    EXPECT_EQ(lastResult(), LauncherScopeOpenResult(LauncherScopeOpenResult::Opened{}));
    EXPECT_EQ(session.title(), "Repositories");
    EXPECT_EQ(session.refreshAction(), CommandAction(request));
    EXPECT_EQ(session.contextCommand(), context);
    EXPECT_EQ(imported.activeRuntimeRequest(), request);
    EXPECT_EQ(session.cachedCommands(request), makeCommands("r", 2)); // cached without "scopeLoad"
}

TEST_F(ImportedScopeFixture, ASlowAnswerShowsTheLoadingScopeFirst) {
    open(request);
    // One millisecond short of the delay: a loading scope shown earlier would flicker on quick
    // answers.
    main.advance(119ms);
    EXPECT_TRUE(recorder.events.empty());
    main.advance(1ms);
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"loadingOpened"});
    EXPECT_TRUE(session.isOpening());
    // The answer comes 300 ms after the open and replaces the loading scope, so both events are
    // recorded and the loading state ends.
    main.advance(180ms);
    answerCommands(makeCommands("r", 1));
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"loadingOpened", "opened(preserve)"}));
    EXPECT_FALSE(session.isLoading());
}

TEST_F(ImportedScopeFixture, ACachedListShowsAtOnceAndIsRefreshedWithoutALoadingScope) {
    session.cacheCommands(makeCommands("cached", 2), request);
    open(request);
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"opened(preserve)"});
    EXPECT_EQ(session.commands(), makeCommands("cached", 2));
    // The list is on screen while its refresh runs: loading is set but opening is not, which tells
    // this state apart from a loading scope with nothing to show.
    EXPECT_TRUE(session.isLoading());
    EXPECT_FALSE(session.isOpening());

    // Far beyond the 120 ms delay, yet no loading scope replaces the cached rows. The fresh answer
    // then opens the scope a second time, keeping the user's place.
    main.advance(5s);
    answerCommands(makeCommands("fresh", 3));
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"opened(preserve)", "opened(preserve)"}));
    EXPECT_EQ(session.commands(), makeCommands("fresh", 3));
    EXPECT_FALSE(session.isLoading());
}

TEST_F(ImportedScopeFixture, ASingleNoViewCommandOrRequestForItsPreferencesRunsDirectly) {
    struct Case {
        const char* name;
        std::optional<std::string> mode;
        std::string action;
        bool direct;
    };
    // A lone "run" command is handed back for direct running when the mode is "no-view". A form or
    // account step needs a view even then, so it opens as a scope. Asking for required preferences
    // is direct in each mode tried, including none.
    const Case cases[] = {
        {"no-view run", "no-view", "run", true},
        {"form step", "no-view", "show-form", false},
        {"account step", "no-view", "show-auth", false},
        {"no mode", std::nullopt, "run", false},
        {"a view command asking for its required preferences", "view", "ask-required-preferences", true},
        {"a command of no mode asking for its required preferences", std::nullopt, "ask-required-preferences", true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case gets its own environment, so a scope opened or cached by one case cannot sway
        // the next.
        ScopeHarness harness;
        harness.fake.importedCommandMode = testCase.mode;
        const auto command = makeRuntimeCommand("only", {}, "list", testCase.action);
        std::optional<LauncherScopeOpenResult> result;
        harness.env.imported->open("Title", request, std::nullopt, [&](auto answer) { result = answer.value(); });
        harness.answerCommands(std::vector<LauncherCommand>{command});
        ASSERT_TRUE(result);
        if (testCase.direct) {
            EXPECT_EQ(*result, LauncherScopeOpenResult(LauncherScopeOpenResult::Direct{command}));
            // A direct result leaves the session closed, since it is the caller who runs the
            // command.
            EXPECT_FALSE(harness.session.isOpen());
        } else {
            EXPECT_EQ(*result, LauncherScopeOpenResult(LauncherScopeOpenResult::Opened{}));
        }
    }
}

TEST_F(ImportedScopeFixture, ASecondOpenSupersedesTheFirstBeforeItShowsAnything) {
    open(request);
    // Starts while the first load is unanswered and takes over as the active load. The first
    // answer is then discarded: its caller gets Cancelled, and its rows never reach the session.
    open(makeStoreRequest("other"));
    main.advance(50ms);
    // The first answer arrives while the second is current.
    answerCommands(makeCommands("first", 1));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(lastResult(), LauncherScopeOpenResult(LauncherScopeOpenResult::Cancelled{}));
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"cancelled"});
    EXPECT_FALSE(session.isOpen());

    answerCommands(makeCommands("second", 1));
    EXPECT_EQ(lastResult(), LauncherScopeOpenResult(LauncherScopeOpenResult::Opened{}));
    EXPECT_EQ(session.commands(), makeCommands("second", 1));
}

TEST_F(ImportedScopeFixture, NoListAfterTheLoadingScopeClosesItAndCancelsTheRuntime) {
    open(request);
    main.advance(120ms);
    // An empty optional means that there is no list, which differs from an empty list. As the
    // loading scope is already up, it has to be closed again before the caller is told.
    answerCommands(std::nullopt);
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"loadingOpened", "closed"}));
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(lastResult(), LauncherScopeOpenResult(LauncherScopeOpenResult::Unavailable{"file:///reports/import.md"}));
    // The cancellation of the runtime is seen after the executor has run what is queued, so it
    // must be drained first.
    main.runUntilIdle();
    EXPECT_EQ(fake.cancelledRuntimes, std::vector<StoreExtensionCommandRequest>{request});
}

TEST_F(ImportedScopeFixture, AProviderErrorIsHandedToTheCallerAndTheLoadingScopeStays) {
    open(request);
    main.advance(120ms);
    // Replies with an error in place of an answer. The workflow passes it on but neither closes
    // the loading scope nor ends the load, so both are left for the caller to settle.
    takeFront(fake.commandsCalls).reply(failure("extension crashed"));
    main.runUntilIdle();
    ASSERT_TRUE(results.back().failed());
    EXPECT_EQ(results.back().failure().message(), "extension crashed");
    EXPECT_TRUE(session.isOpening());
    EXPECT_TRUE(session.navigation().activeLoadID);
}

TEST_F(ImportedScopeFixture, PushedDetailsArePolledWhileTheyLoad) {
    const CommandAction pushed =
        ExtensionRuntimeRequest{"rt", "kind", "item", "Item", "open", {{"actionKind", "push"}}};
    imported.observePresentation(pushed);
    // The first read is due 250 ms after the observer starts, so this stops one millisecond before
    // it.
    main.advance(249ms);
    EXPECT_TRUE(fake.runCalls.empty());
    main.advance(1ms);
    ASSERT_EQ(fake.runCalls.size(), 1u);
    // The poll does not repeat the "open" action that was pushed, which could act twice; it sends
    // "render" and marks the presentation as what is to be refreshed.
    EXPECT_EQ(fake.runCalls.front().request.action, "render");
    EXPECT_EQ(fake.runCalls.front().request.context.at("runtimeRefreshTarget"), "presentation");

    answerRun(presenting(ExtensionRuntimePresentation::Detail{detail(true)}));
    main.advance(250ms);
    // The detail has stopped loading, so it is delivered and the poll ends. The answer before it
    // was still loading and led to another read 250 ms later.
    answerRun(presenting(ExtensionRuntimePresentation::Detail{detail(false)}));
    main.advance(1s);
    EXPECT_TRUE(fake.runCalls.empty());
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"presentation(detail)", "presentation(detail)"}));

    // A form ends the poll after it was delivered.
    imported.observePresentation(pushed);
    main.advance(250ms);
    // This form does not set isLoading. One that does is polled further, as a later test shows.
    answerRun(presenting(ExtensionRuntimePresentation::Form{{.submitAction = CommandAction::Noop{""}}}));
    main.advance(1s);
    EXPECT_TRUE(fake.runCalls.empty());
    EXPECT_EQ(recorder.lines().back(), "presentation(form)");
}

TEST_F(ImportedScopeFixture, OnlyExtensionRuntimeActionsArePolledAndACancelledPollDeliversNothing) {
    // Store actions have no runtime to read from, so observing one starts no timer.
    imported.observePresentation(CommandAction::OpenStore{});
    main.advance(1s);
    EXPECT_TRUE(fake.runCalls.empty());

    // A detail shown from its row is polled as a pushed one is.
    imported.observePresentation(ExtensionRuntimeRequest{"rt", "kind", "detail", "Uptime", "present", {}});
    main.advance(250ms);
    ASSERT_EQ(fake.runCalls.size(), 1u);
    EXPECT_EQ(fake.runCalls.front().request.action, "render");
    // Stops while a read is in flight: its token is cancelled, and the answer that still comes in
    // is dropped without an event.
    imported.stopPresentationObserver(true);
    EXPECT_TRUE(fake.runCalls.front().token.isCancelled());
    answerRun(presenting(ExtensionRuntimePresentation::Detail{detail(true)}));
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ImportedScopeFixture, OpeningAnotherCommandsScopeStopsReadingWhatTheLastOnePresented) {
    imported.observePresentation(ExtensionRuntimeRequest{"rt", "kind", "detail", "Uptime", "present", {}});
    // Opening takes effect on the observer at once, before the new scope has been answered, so the
    // 250 ms read never comes.
    open(makeStoreRequest("other"));
    main.advance(1s);
    EXPECT_TRUE(fake.runCalls.empty());
    EXPECT_FALSE(imported.presentationObserver().isPolling());
}

TEST_F(ImportedScopeFixture, ALoadingFormIsPolledAndWhatTheExtensionSaidMeanwhileIsTold) {
    const CommandAction shown = ExtensionRuntimeRequest{"rt", "kind", "form", "Plan", "present", {}};
    const auto form = [](bool isLoading) {
        return ExtensionRuntimePresentation::Form{{.submitAction = CommandAction::Noop{""}, .isLoading = isLoading}};
    };
    imported.observePresentation(shown);
    main.advance(250ms);
    auto failed = presenting(form(true));
    // A message can come along with a form that is still loading. The form is recorded first and
    // the message after it, and the failure phase does not end the poll, because the loading flag
    // alone decides that.
    failed.message = "Could not load the towns";
    failed.feedbackPhase = CommandExecutionFeedback::Phase::failure;
    answerRun(failed);
    main.advance(250ms);
    answerRun(presenting(form(false)));
    main.advance(1s);
    EXPECT_TRUE(fake.runCalls.empty());
    EXPECT_EQ(recorder.lines(),
              (std::vector<std::string>{"presentation(form)", "message(failure, Could not load the towns)",
                                        "presentation(form)"}));
}

TEST_F(ImportedScopeFixture, ADetailThatKeepsLoadingIsPolledForThirtySecondsThenLeftAsItShows) {
    imported.observePresentation(ExtensionRuntimeRequest{"rt", "kind", "detail", "Uptime", "present", {}});
    int polls = 0;
    // Each turn moves 250 ms and answers one read, so the count is the number of reads made: 120
    // reads at 250 ms make 30 s. The bound of 1000 keeps the test finite should polling never
    // stop.
    for (; polls < 1000; ++polls) {
        main.advance(250ms);
        if (fake.runCalls.empty()) {
            break;
        }
        answerRun(presenting(ExtensionRuntimePresentation::Detail{detail(true)}));
    }
    EXPECT_EQ(polls, 120) << "every 250 ms until 30 s have passed since the detail was shown";
    EXPECT_FALSE(imported.presentationObserver().isPolling());
    main.advance(5s);
    EXPECT_TRUE(fake.runCalls.empty());
}

TEST_F(ImportedScopeFixture, NothingIsReadAgainWhileThePanelIsHiddenAndPollingResumesWhenItShows) {
    const CommandAction shown = ExtensionRuntimeRequest{"rt", "kind", "detail", "Uptime", "present", {}};
    imported.observePresentation(shown);
    // Hiding the panel stops the reads but the observer remembers what was shown, so showing the
    // panel starts a new 250 ms wait for the same detail.
    imported.setPanelShown(false);
    main.advance(10s);
    EXPECT_TRUE(fake.runCalls.empty());
    imported.setPanelShown(true);
    main.advance(250ms);
    ASSERT_EQ(fake.runCalls.size(), 1u) << "the loading detail is polled anew";
    answerRun(presenting(ExtensionRuntimePresentation::Detail{detail(false)}));

    // A list that was refreshing itself is reloaded once when the panel shows.
    imported.stopPresentationObserver(false);
    open(request);
    // The row asks for a refresh every 250 ms, so without the hidden panel the 10 s below would
    // bring further loads.
    answerCommands(std::vector<LauncherCommand>{makeRuntimeCommand("row", {{"scopeRefreshIntervalMS", "250"}})});
    imported.setPanelShown(false);
    EXPECT_FALSE(session.isLoading());
    main.advance(10s);
    EXPECT_TRUE(fake.commandsCalls.empty());
    imported.setPanelShown(true);
    // The reload is sent as the panel shows, without waiting for the interval, and is marked
    // "refresh" where the first load was marked "open".
    ASSERT_EQ(fake.commandsCalls.size(), 1u);
    EXPECT_EQ(fake.commandsCalls.front().request.context.at("scopeLoad"), "refresh");
    // These rows carry no refresh interval, so the list stops reloading itself.
    answerCommands(makeCommands("r", 1));
    main.advance(10s);
    EXPECT_TRUE(fake.commandsCalls.empty()) << "the list no longer loads";
}

TEST_F(ImportedScopeFixture, WhatTheExtensionSaidWhileItsListOpenedIsToldAfterTheListShows) {
    open(request);
    auto answered = makeCommands("r", 2);
    // The message travels as an extra row in the answer. It has to be taken out before the rows
    // are shown or cached, or the user would see it as a command and again on each cached open.
    answered.insert(answered.begin(),
                    CommandScopeMessage{"Could not load the feed", CommandExecutionFeedback::Phase::failure}.carrier());
    answerCommands(answered);
    EXPECT_EQ(session.commands(), makeCommands("r", 2));
    EXPECT_EQ(session.cachedCommands(request), makeCommands("r", 2));
    EXPECT_EQ(recorder.lines(),
              (std::vector<std::string>{"opened(preserve)", "message(failure, Could not load the feed)"}));
}

TEST_F(ImportedScopeFixture, TheCommandAListHandedOverToWhileItOpenedRunsOnceTheListShows) {
    open(request);
    auto answered = makeCommands("r", 2);
    // The command to launch also travels as an extra row, here placed ahead of the message. The
    // events still come in a fixed order: the list opens, the message is told, and the launch runs
    // last.
    const CommandScopeLaunch habits{makeNavigationCommand("habits", makeStoreRequest("habits"))};
    answered.push_back(habits.carrier());
    answered.push_back(CommandScopeMessage{"Count: 1"}.carrier());
    answerCommands(answered);
    EXPECT_EQ(session.commands(), makeCommands("r", 2));
    EXPECT_EQ(recorder.lines(),
              (std::vector<std::string>{"opened(preserve)", "message(success, Count: 1)", "launch(habits)"}));
}

TEST_F(ImportedScopeFixture, ResetWithoutAnActiveRuntimeOnlyStopsTheObserver) {
    // No scope was opened, so there is no runtime to cancel and the list of cancellations stays
    // empty.
    imported.reset();
    main.runUntilIdle();
    EXPECT_TRUE(fake.cancelledRuntimes.empty());

    open(request);
    answerCommands(makeCommands("r", 1));
    // Now a request is active: the reset cancels its runtime exactly once and forgets the request.
    imported.reset();
    main.runUntilIdle();
    EXPECT_EQ(fake.cancelledRuntimes.size(), 1u);
    EXPECT_EQ(imported.activeRuntimeRequest(), std::nullopt);
}

TEST_F(ImportedScopeFixture, TheNextPageLoadsOnceTheLastRowOfAListWithMorePagesShows) {
    // Builds a row whose context names the load-more action when more pages follow. The workflow
    // finds out from the row itself whether it may ask for another page.
    const auto row = [](const std::string& id, bool more) {
        std::map<std::string, std::string> context{{"importID", "imp"}, {"commandID", "list"}};
        if (more) {
            context["scopeLoadMoreAction"] = "__kestrovane-load-more__";
        }
        return makeRuntimeCommand(id, context, id, id + "/open");
    };
    const std::vector<LauncherCommand> firstPage{row("a", true), row("b", true)};
    const std::vector<LauncherCommand> bothPages{row("a", false), row("b", false), row("c", false)};
    open(request);
    answerCommands(firstPage);
    recorder.clear();

    // The first argument is the row that appeared and the second the last visible one. They differ
    // here, so nothing is requested.
    imported.loadMore("a", "b");
    EXPECT_TRUE(fake.runCalls.empty()) << "only the last visible row asks for more";
    imported.loadMore("b", "b");
    // The first request is unanswered, so this repeat is ignored.
    imported.loadMore("b", "b");
    ASSERT_EQ(fake.runCalls.size(), 1u) << "one load at a time";
    EXPECT_EQ(fake.runCalls.front().request.action, "__kestrovane-load-more__");
    EXPECT_EQ(fake.runCalls.front().request.context.at("importID"), "imp");
    // The answer holds the rows of both pages and replaces the list. Rows "a" and "b" return
    // without the load-more action, so the new last row "c" asks for nothing.
    answerRun(presenting(ExtensionRuntimePresentation::Scope{bothPages}));
    EXPECT_EQ(session.commands(), bothPages);
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"commandsChanged"});

    imported.loadMore("c", "c");
    EXPECT_TRUE(fake.runCalls.empty()) << "the list has no more pages";

    // A page that arrives after the query changed is dropped.
    session.replaceCommands(firstPage);
    // The page is requested under the old query and answered after the change to "x". Its rows
    // belong to the old search, so they must not replace the list.
    imported.loadMore("b", "b");
    session.updateQuery("x");
    answerRun(presenting(ExtensionRuntimePresentation::Scope{bothPages}));
    EXPECT_EQ(session.commands(), firstPage);
}

TEST_F(ImportedScopeFixture, TheOpenScopesExtensionIsHeldRunningWhileThePanelShows) {
    open(request);
    answerCommands(makeCommands("r", 2));
    imported.setPanelShown(false);
    // A second hide in a row adds no second release, so holds and releases stay in pairs.
    imported.setPanelShown(false);
    imported.setPanelShown(true);
    const auto other = makeStoreRequest("other");
    imported.open("Other", other, context, [](auto) {});
    answerCommands(makeCommands("o", 1));
    // No "release other" follows in the record: the reset ends that runtime by cancelling it.
    // Moving from "list" to "other" released the first and did not cancel it, which is why just
    // one cancellation is expected.
    imported.reset();
    EXPECT_EQ(fake.holds,
              (std::vector<std::string>{"hold list", "release list", "hold list", "release list", "hold other"}));
    main.runUntilIdle();
    ASSERT_EQ(fake.cancelledRuntimes.size(), 1u) << "closing the scope ends what it held";
    EXPECT_EQ(fake.cancelledRuntimes.front().commandID, "other");
}
