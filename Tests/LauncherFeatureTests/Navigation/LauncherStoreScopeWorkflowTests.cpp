/*
 * Drives the store workflow against a fake provider that parks its page and import calls, then
 * checks the events, session state and telemetry that result. A test starts an operation, lets the
 * manual executor run where work is posted to it, and answers the oldest parked call when it wants
 * the reply to arrive. This makes late, failed and overlapping replies reproducible. Paging and
 * store import tests begin from an open scope with a cleared recorder, so the events they compare
 * cover only what happened afterwards.
 */
#include "ScopeEnvironmentFixture.hpp"

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Has no gtest base, so a table test can build a fresh one per case as a plain local. Events,
// durations and counters add up over a harness's life, and sharing one between cases would mix
// their results.
struct StoreHarness : ScopeHarness {
    // The base class has already built env when this reference is bound.
    LauncherStoreScopeWorkflow& store = *env.store;
    // Counts how often the completion callback given to open has run. Failed and superseded opens
    // count too, not just successful ones.
    int finishedOpens = 0;

    void openStore() {
        store.open(storeContext, [this] { ++finishedOpens; });
    }
    // An open store scope showing `loaded` of `total` results for `query`.
    void showStore(int loaded, int total, const std::string& query = "") {
        // The first page is answered before the query is set, so it is requested without the
        // test's query. Clearing comes last so that neither the opening nor the query change shows
        // up in the events a test compares.
        openStore();
        answerStorePage(makeCommands("s", loaded), total);
        session.updateQuery(query);
        recorder.clear();
    }
};

struct StoreScopeFixture : ::testing::Test, StoreHarness {};

} // namespace

TEST_F(StoreScopeFixture, OpeningReportsStartedThenOpenedAndCompletedWithTheTotal) {
    openStore();
    ASSERT_EQ(fake.storePageCalls.size(), 1u);
    EXPECT_EQ(fake.storePageCalls.front().query, "");
    EXPECT_EQ(fake.storePageCalls.front().limit, 120);
    answerStorePage({}, 0);

    // Zero rows is still a successful open, so opened is reported. A failed first page never gets
    // that far.
    EXPECT_EQ(recorder.lines(),
              (std::vector<std::string>{"started(store)", "opened", "completed(store, 0 extensions in Store)"}));
    EXPECT_EQ(session.title(), "Store");
    EXPECT_EQ(session.commands(), std::vector<LauncherCommand>{});
    EXPECT_EQ(session.refreshAction(), CommandAction(CommandAction::OpenStore{}));
    EXPECT_EQ(session.contextCommand(), storeContext);
    // A finished load must give up its ID, or the session would still look busy.
    EXPECT_EQ(session.navigation().activeLoadID, std::nullopt);
    // Asserted, not just expected, because the lines below index the vector.
    ASSERT_EQ(durations.size(), 1u);
    EXPECT_EQ(durations[0].name, "store.loadCommands");
    EXPECT_EQ(durations[0].metadata, "commands=0 total=0");
    EXPECT_EQ(durations[0].warningThresholdMS, 1000);
    EXPECT_FALSE(durations[0].didFail);
    EXPECT_EQ(finishedOpens, 1);
}

TEST_F(StoreScopeFixture, OpeningReportsTheStoresNoticeInPlaceOfTheTotal) {
    openStore();
    // Answered by hand because answerStorePage has no way to pass a notice.
    takeFront(fake.storePageCalls)
        .reply(StorePage{.commands = makeCommands("s", 2),
                         .totalCount = 2,
                         .notice = "Could not reach github.com; showing the catalogue from Dec 1, 2026."});
    main.runUntilIdle();
    // The notice takes over the whole status text, so no extension count appears beside it.
    EXPECT_EQ(recorder.lines(),
              (std::vector<std::string>{
                  "started(store)", "opened",
                  "completed(store, Could not reach github.com; showing the catalogue from Dec 1, 2026.)"}));
    EXPECT_EQ(session.commands()->size(), 2U);
}

TEST_F(StoreScopeFixture, AFailedFirstPageIsReportedWithItsMessage) {
    openStore();
    takeFront(fake.storePageCalls).reply(failure("catalog offline"));
    main.runUntilIdle();
    // There is no opened line: the session stays closed when the first page fails.
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"started(store)", "failed(store, catalog offline)"}));
    ASSERT_EQ(durations.size(), 1u);
    EXPECT_TRUE(durations[0].didFail);
    EXPECT_EQ(durations[0].metadata, "");
    EXPECT_FALSE(session.isOpen());
    // The completion callback runs on failure as well, so a caller waiting for the open to end is
    // not left hanging.
    EXPECT_EQ(finishedOpens, 1);
}

// Leaves the first store page unanswered, opens something else over it, and only then delivers the
// page. The late rows must not reach the session, the events or the telemetry.
TEST_F(StoreScopeFixture, ASupersededOpenIsCancelledAndItsLateAnswerDropped) {
    struct Case {
        const char* name;
        // Receives the harness as an argument because the table is built before any case's harness
        // exists.
        std::function<void(StoreHarness&)> supersede;
        // The full sequence after the late answer, so a stray completion would add a line and fail
        // the case. The imported case ends at cancelled because its open reports no start here.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"store", [](StoreHarness& f) { f.openStore(); }, {"started(store)", "cancelled", "started(store)"}},
        {"schedule",
         [](StoreHarness& f) { f.env.schedule->open(f.scheduleContext, [] {}); },
         {"started(store)", "cancelled", "started(schedule)"}},
        {"clipboard",
         [](StoreHarness& f) { f.env.clipboard->open(f.clipboardContext); },
         {"started(store)", "cancelled", "opened", "completed(clipboard, Clipboard history is empty)"}},
        {"imported",
         [](StoreHarness& f) { f.env.imported->open("Imported", makeStoreRequest("list"), std::nullopt, [](auto) {}); },
         {"started(store)", "cancelled"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        StoreHarness fixture;
        fixture.openStore();
        // Read before superseding, since the active ID may then belong to the replacement load or
        // be gone.
        const auto storeLoad = *fixture.session.navigation().activeLoadID;
        testCase.supersede(fixture);
        // The text line for a cancellation leaves out its ID, so the event itself is inspected.
        // Index 0 is started(store), which puts the cancellation at 1.
        const auto* cancelled = fixture.recorder.events[1].as<LauncherScopeOperationEvent>();
        ASSERT_TRUE(cancelled && cancelled->as<LauncherScopeOperationEvent::Cancelled>());
        EXPECT_EQ(cancelled->as<LauncherScopeOperationEvent::Cancelled>()->id, storeLoad);

        // Taken after superseding, so the comparison is with whatever the replacement shows, such
        // as the clipboard's own rows.
        const auto shown = fixture.session.commands();
        // In the store case two page calls are parked, and the older one, belonging to the
        // cancelled open, is the one answered.
        fixture.answerStorePage(makeCommands("late", 3), 3);
        EXPECT_EQ(fixture.recorder.lines(), testCase.expected);
        EXPECT_EQ(fixture.session.commands(), shown);
        EXPECT_TRUE(fixture.durations.empty());
        // In the store case open ran twice, yet one callback is expected because the second open
        // is still waiting for its page.
        EXPECT_EQ(fixture.finishedOpens, 1);
    }
}

TEST_F(StoreScopeFixture, LoadMoreRunsOnlyForTheLastVisibleRowWhileRowsRemain) {
    struct Case {
        const char* name;
        std::string row;
        std::optional<std::string> lastVisible;
        // Compared with the total of 10 from showStore. Passing 10 stops loading even though only
        // three rows were loaded, so the caller's count decides, not the session's.
        int visibleCount;
        bool loads;
    };
    const Case cases[] = {
        {"last row", "s2", "s2", 3, true},
        {"another row", "s1", "s2", 3, false},
        {"no visible rows", "s2", std::nullopt, 0, false},
        {"everything visible", "s2", "s2", 10, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        StoreHarness fixture;
        fixture.showStore(3, 10);
        fixture.store.loadMore(testCase.row, testCase.lastVisible, testCase.visibleCount, "");
        // Run the executor first, so that a posted request would be seen by the cases that expect
        // none.
        fixture.main.runUntilIdle();
        EXPECT_EQ(fixture.fake.storePageCalls.size(), testCase.loads ? 1u : 0u);
        EXPECT_EQ(fixture.store.isPageLoading(), testCase.loads);
    }
}

TEST_F(StoreScopeFixture, NextPagesAppendOnlyNewCommandsAndRefuseWhileLoading) {
    showStore(3, 10);
    store.loadMore("s2", "s2", 3, "");
    // Comes before the executor runs, so the refusal has to work from the moment the first call is
    // accepted, not from when the provider is asked.
    store.loadMore("s2", "s2", 3, "");
    main.runUntilIdle();
    ASSERT_EQ(fake.storePageCalls.size(), 1u);
    // Three rows are loaded, s0 to s2, so the next page starts at offset 3.
    EXPECT_EQ(fake.storePageCalls.front().offset, 3);

    auto page = makeCommands("s", 5); // repeats s0..s2
    page.push_back(makeNavigationCommand("t0"));
    answerStorePage(page, 12);
    // The page brings s0 to s4 and t0. The first three are already present, so s3, s4 and t0 are
    // appended and six rows remain in order. The visible total follows the newest page, from 10 to
    // 12.
    auto expected = makeCommands("s", 5);
    expected.push_back(makeNavigationCommand("t0"));
    EXPECT_EQ(session.commands(), expected);
    EXPECT_EQ(store.visibleTotalCount(), 12);
    EXPECT_FALSE(store.isPageLoading());
    // A single plain line: preferFirst is false, and paging sends no started or completed event.
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"commandsChanged"});
}

TEST_F(StoreScopeFixture, APageForAnEarlierQueryIsDiscarded) {
    showStore(3, 10, "git");
    store.loadMore("s2", "s2", 3, "git");
    main.runUntilIdle();
    // Changes the query while its page is in flight. The reply then belongs to git, not gith, and
    // its rows are dropped, but the loading flag must still clear.
    session.updateQuery("gith");
    answerStorePage(makeCommands("late", 2), 10);
    EXPECT_EQ(session.commands(), makeCommands("s", 3));
    EXPECT_FALSE(store.isPageLoading());
    EXPECT_TRUE(recorder.events.empty());

    // A failed page is ignored and paging becomes possible again.
    store.loadMore("s2", "s2", 3, "gith");
    main.runUntilIdle();
    takeFront(fake.storePageCalls).reply(failure("offline"));
    main.runUntilIdle();
    EXPECT_FALSE(store.isPageLoading());
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(StoreScopeFixture, CancelledPagingNeverAppliesItsPage) {
    showStore(3, 10);
    store.loadMore("s2", "s2", 3, "");
    main.runUntilIdle();
    // The fake keeps the cancelled call parked, so its reply can still arrive after a newer load
    // has begun.
    store.cancelPaging();
    EXPECT_FALSE(store.isPageLoading());
    EXPECT_EQ(store.visibleTotalCount(), 10);
    store.loadMore("s2", "s2", 3, "");
    main.runUntilIdle();
    EXPECT_TRUE(store.isPageLoading());

    answerStorePage(makeCommands("old", 1), 10); // the cancelled load's page
    EXPECT_EQ(session.commands(), makeCommands("s", 3));
    // The old reply must not clear the loading flag, which now belongs to the newer load.
    EXPECT_TRUE(store.isPageLoading());
    answerStorePage(makeCommands("new", 1), 10);
    // Three loaded rows plus new0 make four.
    EXPECT_EQ(session.commands()->size(), 4u);
    EXPECT_FALSE(store.isPageLoading());

    store.reset();
    EXPECT_EQ(store.visibleTotalCount(), 0);
}

TEST_F(StoreScopeFixture, ImportEventsShareOneFeedbackIDAndASuccessRefreshesTheOpenStore) {
    showStore(2, 2, "git");
    const ExtensionImportRequest request{ExtensionImportRequest::Input{"owner/repo"},
                                         ExtensionImportRequest::Purpose::catalogInstall, "Repo"};
    int finished = 0;
    store.importExtension(request, storeContext, [&] { ++finished; });
    store.importExtension(request, std::nullopt, [] {});
    // Calls are taken in the order they were made, so first is the import that carries the
    // finished counter.
    auto first = takeFront(fake.importCalls);
    auto second = takeFront(fake.importCalls);
    first.onEvent(StoreImportEvent::Started{"Importing", "owner/repo", {}});
    first.onEvent(StoreImportEvent::Succeeded{{}, "Imported", {}});
    // Arrives between the first import's success and its done, so feedback IDs have to follow the
    // import and not the order of events.
    second.onEvent(StoreImportEvent::Failed{"No", {}});
    first.done();
    main.runUntilIdle();

    // The reload has already been requested by now, but it adds no event of its own.
    ASSERT_EQ(recorder.events.size(), 3u);
    const auto* started = recorder.events[0].as<LauncherScopeImportEvent>();
    const auto* succeeded = recorder.events[1].as<LauncherScopeImportEvent>();
    const auto* failed = recorder.events[2].as<LauncherScopeImportEvent>();
    ASSERT_TRUE(started && succeeded && failed);
    EXPECT_EQ(started->feedbackID, succeeded->feedbackID);
    EXPECT_NE(started->feedbackID, failed->feedbackID);
    EXPECT_EQ(started->request, request);
    EXPECT_EQ(started->contextCommand, storeContext);
    EXPECT_TRUE(succeeded->event.is<StoreImportEvent::Succeeded>());

    // The store scope reloads for its query before the import counts as done.
    EXPECT_EQ(finished, 0);
    ASSERT_EQ(fake.storePageCalls.size(), 1u);
    EXPECT_EQ(fake.storePageCalls.front().query, "git");
    answerStorePage(makeCommands("s", 3), 3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(session.commands()->size(), 3u);
}

TEST_F(StoreScopeFixture, AnImportThatSucceedsWhileAnotherScopeIsOpenRefreshesNothing) {
    openExtensionScope();
    int finished = 0;
    store.importExtension({ExtensionImportRequest::Clipboard{}}, std::nullopt, [&] { ++finished; });
    auto call = takeFront(fake.importCalls);
    call.onEvent(StoreImportEvent::Succeeded{{}, "Imported", {}});
    call.done();
    main.runUntilIdle();
    EXPECT_EQ(finished, 1);
    // Neither the store nor the extension scope that is open may be reloaded.
    EXPECT_TRUE(fake.storePageCalls.empty() && fake.commandsCalls.empty());
}
