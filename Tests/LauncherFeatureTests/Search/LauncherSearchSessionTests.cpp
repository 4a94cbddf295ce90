/*
 * Walks a launcher search session through its refresh cycle: a request is debounced if it asks for
 * it, the session raises an event for the inputs, the fixture answers with a snapshot request, and
 * the ranked list is published on the main thread. Typed queries are ranked on a worker pool that
 * the test runs by hand, so a result can be held back and overtaken. Other tests cover snapshots
 * with usage counts and suggestions, file search results, and reset. The last ones complete a
 * pending refresh early and check that calls off the main thread stop the process.
 */
#include "KestrovaneShared/Async/MainThread.hpp"
#include "LauncherFeature/Search/LauncherSearchSession.hpp"
#include "SearchTestCommands.hpp"
#include "SearchTestFakes.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::searchtests;
using namespace std::chrono_literals;

namespace {

using Ids = std::vector<std::string>;

class LauncherSearchSessionTests : public ::testing::Test {
protected:
    LauncherSearchSessionTests() {
        // Stands in for the session's owner: on RefreshRequested it hands the inputs back through
        // applyRefresh while the event is still being raised. With answersRequests off, the
        // request is only recorded and the test calls applyRefresh itself, if at all.
        session.setOnEvent([this](const LauncherSearchEvent& event) {
            if (const auto* requested = event.as<LauncherSearchEvent::RefreshRequested>()) {
                requestedQueries.push_back(requested->request.query);
                requestTimes.push_back(clock.monotonicNow());
                if (answersRequests) {
                    session.applyRefresh(snapshotRequest(requested->request.query), requested->request);
                }
            } else if (const auto* published = event.as<LauncherSearchEvent::VisibleCommandsChanged>()) {
                publishedQueries.push_back(published->request.query);
            } else if (const auto* files = event.as<LauncherSearchEvent::FileSearchResultsChanged>()) {
                fileResultQueries.push_back(files->query);
            }
        });
        visibleCommandsConnection = session.visibleCommandsDidChange.connect([this] { ++visibleCommandsNotices; });
        sectionsConnection = session.visibleSectionsDidChange.connect([this] { ++sectionsNotices; });
    }

    // Reads the fixture's fields at the moment of the call, so a test sets catalog, savedTracking
    // or calculator before it makes the request that uses them.
    LauncherSearchSnapshotRequest snapshotRequest(std::string query) const {
        LauncherSearchSnapshotRequest request;
        request.query = std::move(query);
        request.commands = catalog;
        request.scopedCommands = scopedCommands;
        request.rankedAnswers = savedTracking;
        if (calculator) {
            request.inlineAnswers.push_back(*calculator);
        }
        return request;
    }

    // Sets the two flags that make a request wait 55 ms and be ranked on the pool. The immediate
    // variant leaves both at their defaults and is answered within the call.
    static LauncherSearchRefreshRequest typed(std::string query) {
        return {.query = std::move(query),
                .source = SelectionSource::query,
                .preferFirst = true,
                .usesAsyncComputation = true,
                .isDebounced = true};
    }

    static LauncherSearchRefreshRequest immediate(std::string query) { return {.query = std::move(query)}; }

    LauncherSearchSession makeSession() {
        return LauncherSearchSession({
            .main = main,
            .clock = clock,
            .fileSearchPipeline = std::make_unique<LauncherFileSearchPipeline>(main, FakeFileSearch::client(fileSearch),
                                                                               recordingTelemetry(clock, durations)),
            .visibleCommandsPipeline =
                std::make_unique<LauncherVisibleCommandsPipeline>(main, pool, recordingTelemetry(clock, durations)),
            .telemetry = recordingTelemetry(clock, durations),
            .usage = FakeUsage::client(usage),
            .pinnedEvent =
                [this](const std::vector<LauncherCommand>& ranked, WallTime now, double window) {
                    // Only records its inputs and returns whatever pinned holds, so the choice of
                    // event stays with the test and the candidates offered can be checked.
                    pinnedCandidates = ids(ranked);
                    pinnedWindow = window;
                    pinnedNow = now;
                    return pinned;
                },
        });
    }

    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
    std::shared_ptr<RecordedDurations> durations = std::make_shared<RecordedDurations>();
    std::shared_ptr<FakeFileSearch> fileSearch = std::make_shared<FakeFileSearch>();
    std::shared_ptr<FakeUsage> usage = std::make_shared<FakeUsage>();
    std::optional<LauncherCommand> pinned;
    Ids pinnedCandidates;
    double pinnedWindow = 0;
    WallTime pinnedNow{};
    // app:hidden opts out of usage tracking and the last entry is a file result; the test on usage
    // counts relies on both being left out.
    SharedCommandCatalog catalog = CommandCatalog::make({
        makeCommand({.id = "app:mail", .title = "Mail"}),
        makeCommand({.id = "app:maps", .title = "Maps"}),
        makeCommand({.id = "app:hidden", .title = "Mapper", .policy = LauncherCommandUsageTrackingPolicy::excluded}),
        makeCommand({.id = "file:/map.txt", .title = "map.txt", .category = CommandCategory::fileSearch}),
    });
    std::optional<std::vector<LauncherCommand>> scopedCommands;
    std::vector<LauncherCommand> savedTracking;
    std::optional<LauncherCommand> calculator;
    bool answersRequests = true;
    // makeSession reads the executor, the clock, the pool and the fakes, so the session must
    // follow them. The connections below are declared after it and are therefore destroyed first.
    LauncherSearchSession session = makeSession();

    Ids requestedQueries;
    std::vector<MonotonicTime> requestTimes;
    Ids publishedQueries;
    Ids fileResultQueries;
    int visibleCommandsNotices = 0;
    int sectionsNotices = 0;
    SignalConnection visibleCommandsConnection;
    SignalConnection sectionsConnection;
};

} // namespace

TEST_F(LauncherSearchSessionTests, TypedQueriesAreDebouncedAndOnlyTheLastIsRequested) {
    const auto start = clock.monotonicNow();
    answersRequests = false;
    session.requestRefresh(typed("m"));
    main.advance(30ms);
    session.requestRefresh(typed("ma"));
    // The second request restarts the 55 ms wait at 30 ms, so it falls due at 30 + 55 = 85 ms:
    // after 84 ms nothing has been requested, and one more brings "ma" alone.
    main.advance(54ms);
    EXPECT_TRUE(requestedQueries.empty());
    main.advance(1ms);
    EXPECT_EQ(requestedQueries, Ids{"ma"});
    EXPECT_EQ(requestTimes.at(0) - start, 85ms);
    main.advance(1s);
    EXPECT_EQ(requestedQueries, Ids{"ma"});
}

TEST_F(LauncherSearchSessionTests, ImmediateRequestSupersedesAPendingDebounce) {
    answersRequests = false;
    session.requestRefresh(typed("ma"));
    session.requestRefresh(immediate("ma"));
    EXPECT_EQ(requestedQueries, Ids{"ma"});
    main.advance(1s);
    EXPECT_EQ(requestedQueries, Ids{"ma"});
}

TEST_F(LauncherSearchSessionTests, TypedQueryIsRankedOffTheMainThreadAndPublishedWithANewRevision) {
    session.requestRefresh(typed("ma"));
    main.advance(55ms);
    EXPECT_TRUE(session.visibleCommands().empty());
    EXPECT_EQ(pool.pendingCount(), 1U);
    // Two steps remain after the debounce: the pool does the ranking, then the result is posted
    // back and published when the main executor runs.
    pool.runAll();
    main.runUntilIdle();
    EXPECT_EQ(ids(session.visibleCommands()), (Ids{"app:mail", "app:hidden", "app:maps"}));
    EXPECT_EQ(session.revision(), 1);
    EXPECT_EQ(publishedQueries, Ids{"ma"});
    EXPECT_EQ(durations->names(), Ids{"commands.visible.refresh.async"});
}

TEST_F(LauncherSearchSessionTests, BlankTypedQueryIsComputedAtOnceOnTheMainThreadAndTimed) {
    session.requestRefresh(typed("   "));
    main.advance(55ms);
    // The request asks for async computation, but a blank query skips the pool. Its length is
    // reported untrimmed: three spaces give queryLength=3.
    EXPECT_EQ(pool.pendingCount(), 0U);
    EXPECT_EQ(publishedQueries, Ids{"   "});
    const auto* timed = durations->find("commands.visible.refresh");
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->duration.metadata, "queryLength=3 scoped=false");
    EXPECT_EQ(timed->duration.warningThresholdMS, 40.0);
}

TEST_F(LauncherSearchSessionTests, StaleRequestsAndResultsAreDroppedNotMerged) {
    answersRequests = false;
    const auto older = immediate("ma");
    session.requestRefresh(older);
    const auto newer = typed("map");
    session.requestRefresh(newer);
    session.applyRefresh(snapshotRequest("ma"), older);  // no longer the newest
    session.applyRefresh(snapshotRequest("mai"), newer); // inputs for another query
    EXPECT_TRUE(publishedQueries.empty());

    main.advance(55ms);
    session.applyRefresh(snapshotRequest("map"), newer);
    pool.runAll();                             // the computation for "map" finishes...
    session.requestRefresh(immediate("mail")); // ...but a newer request came first
    main.runUntilIdle();
    EXPECT_TRUE(publishedQueries.empty());
    EXPECT_EQ(session.revision(), 0);
}

TEST_F(LauncherSearchSessionTests, SameListStillBumpsRevisionButDoesNotWakeListObservers) {
    session.requestRefresh(immediate("mail"));
    session.requestRefresh(immediate("mail"));
    EXPECT_EQ(publishedQueries, (Ids{"mail", "mail"}));
    // The revision and the section notices follow each publication. The list notice comes only
    // when the commands differ, and the second "mail" yields the same list.
    EXPECT_EQ(session.revision(), 2);
    EXPECT_EQ(visibleCommandsNotices, 1);
    EXPECT_EQ(sectionsNotices, 2);
}

TEST_F(LauncherSearchSessionTests, BlankRootQueryTakesThePinnedEventAndUpToFiveSuggestions) {
    LauncherCommandCalendarMetadata meeting;
    meeting.startDate = clock.wallNow();
    savedTracking = {makeTrackingCommand("saved:1", "CA1")};
    // Beta is stored before Alpha with the same start time, so the expected order a, b shows that
    // the pinned candidates were ranked and not passed on in catalogue order.
    catalog = CommandCatalog::make({
        makeCommand(
            {.id = "event:b", .title = "Beta", .category = CommandCategory::calendarEvents, .calendar = meeting}),
        makeCommand(
            {.id = "event:a", .title = "Alpha", .category = CommandCategory::calendarEvents, .calendar = meeting}),
        makeCommand({.id = "event:private",
                     .title = "Private",
                     .category = CommandCategory::calendarEvents,
                     .policy = LauncherCommandUsageTrackingPolicy::excluded,
                     .calendar = meeting}),
        makeCommand({.id = "app:mail", .title = "Mail"}),
    });
    usage->counts = {{"app:mail", 4}};
    usage->suggestedIDs = {"app:mail", "saved:1"};

    auto snapshot = session.makeSnapshot(snapshotRequest(" "));
    EXPECT_EQ(pinnedCandidates, (Ids{"event:a", "event:b"})); // eligible calendar commands, ranked
    EXPECT_EQ(pinnedWindow, 300.0);
    EXPECT_EQ(pinnedNow, clock.wallNow());
    EXPECT_EQ(usage->lastLimit, 5);
    // Suggestions, by contrast, are offered catalogue order with the saved tracking at the end.
    // event:private is missing because of its excluded policy.
    EXPECT_EQ(usage->lastSuggestionCandidates, (Ids{"event:b", "event:a", "app:mail", "saved:1"}));
    EXPECT_EQ(ids(snapshot.suggestedCommands), (Ids{"suggestion:app:mail", "suggestion:saved:1"}));
    EXPECT_TRUE(snapshot.usageCounts.empty());

    pinned = catalog->commands()[1].suggestion(0);
    snapshot = session.makeSnapshot(snapshotRequest(""));
    // The pinned event uses one of the five places, which leaves 5 - 1 = 4 to ask for, and it
    // leads the list.
    EXPECT_EQ(usage->lastLimit, 4);
    EXPECT_EQ(ids(snapshot.suggestedCommands),
              (Ids{"suggestion:event:a", "suggestion:app:mail", "suggestion:saved:1"}));
}

TEST_F(LauncherSearchSessionTests, ScopeSnapshotsTakeNoSuggestionsAndNoCounts) {
    scopedCommands = std::vector<LauncherCommand>{makeCommand({.id = "scope:1", .title = "One"})};
    // Counts and suggestions are filled in so that the empty results below come from the scope and
    // not from a lack of data.
    usage->counts = {{"app:mail", 4}};
    usage->suggestedIDs = {"app:mail"};
    const auto snapshot = session.makeSnapshot(snapshotRequest(""));
    ASSERT_TRUE(snapshot.scopedCommands.has_value());
    EXPECT_EQ(ids(*snapshot.scopedCommands), Ids{"scope:1"});
    EXPECT_TRUE(snapshot.suggestedCommands.empty());
    EXPECT_TRUE(snapshot.usageCounts.empty());
    EXPECT_EQ(usage->lastLimit, -1);
}

TEST_F(LauncherSearchSessionTests, QueryCountsOnlyTrackedNonFileCommandsOfTheCatalogueAndAnswers) {
    savedTracking = {makeTrackingCommand("saved:1", "CA1")};
    calculator = makeCommand({.id = "calculator:1", .title = "1", .category = CommandCategory::calculator});
    usage->counts = {{"app:mail", 4}, {"app:hidden", 9},   {"file:/map.txt", 2},
                     {"saved:1", 1},  {"calculator:1", 3}, {"gone", 7}};
    const auto snapshot = session.makeSnapshot(snapshotRequest("ma"));
    // Six ids have counts and three are used: app:hidden drops out by its policy, the file by its
    // category, and "gone" because it is in neither the catalogue nor the answers.
    EXPECT_EQ(usage->lastRequestedKeys, (Ids{"app:mail", "calculator:1", "saved:1"}));
    EXPECT_EQ(snapshot.usageCounts.size(), 3U);
    EXPECT_TRUE(snapshot.suggestedCommands.empty());
}

TEST_F(LauncherSearchSessionTests, FileResultsArriveOnlyForTheActiveQuery) {
    int revisions = 0;
    auto connection = session.revisionDidChange.connect([&] { ++revisions; });
    // Clearing an already empty list is no change and must not bump the revision.
    session.clearFileSearchResults();
    EXPECT_EQ(revisions, 0);

    session.updateFileSearch({"  ab ", true, false});
    main.advance(180ms);
    ASSERT_EQ(fileSearch->calls.size(), 1U);
    session.updateFileSearch({"abc", true, false});
    // The new query has already replaced "ab", so this late answer must be ignored; otherwise
    // files for "ab" would be listed under "abc".
    fileSearch->calls[0].completion({makeCommand({.id = "file:/ab", .title = "ab"})});
    EXPECT_TRUE(session.fileSearchResults().empty());

    main.advance(180ms);
    ASSERT_EQ(fileSearch->calls.size(), 2U);
    fileSearch->calls[1].completion({makeCommand({.id = "file:/abc", .title = "abc"})});
    EXPECT_EQ(ids(session.fileSearchResults()), Ids{"file:/abc"});
    EXPECT_EQ(fileResultQueries, Ids{"abc"});
    EXPECT_EQ(revisions, 1);

    // A new query clears the old results at once, which is a change too.
    session.updateFileSearch({"abcd", false, false});
    EXPECT_TRUE(session.fileSearchResults().empty());
    EXPECT_EQ(revisions, 2);
    // "abcd" was passed with file search disabled, so even well past the 180 ms wait no third call
    // is made.
    main.advance(1s);
    EXPECT_EQ(fileSearch->calls.size(), 2U);
}

TEST_F(LauncherSearchSessionTests, ResetDropsPendingDebounceAndLateResults) {
    answersRequests = false;
    session.requestRefresh(typed("ma"));
    // Reset is tried at two stages: here the debounce is still pending, and further down the
    // ranking is already queued on the pool, where the finished job must still publish nothing.
    session.reset();
    main.advance(1s);
    EXPECT_TRUE(requestedQueries.empty());

    answersRequests = true;
    session.requestRefresh(typed("ma"));
    main.advance(55ms);
    session.reset();
    pool.runAll();
    main.runUntilIdle();
    EXPECT_TRUE(publishedQueries.empty());
}

namespace {

// How long typing has paused: still inside the debounce, or past it with the
// ranking queued on the worker pool.
class LauncherSearchSessionPendingRefreshTests : public LauncherSearchSessionTests,
                                                 public ::testing::WithParamInterface<std::chrono::milliseconds> {};

} // namespace

TEST_P(LauncherSearchSessionPendingRefreshTests, APendingTypedRefreshCompletesAtOnceAndOnlyOnce) {
    session.requestRefresh(typed("ma"));
    // At 20 ms the 55 ms debounce is still running and no inputs have been requested; at 55 ms the
    // ranking waits in the pool. Both count as pending.
    main.advance(GetParam());
    EXPECT_TRUE(session.hasPendingRefresh());
    EXPECT_TRUE(publishedQueries.empty());

    // Does the outstanding work on the spot, on the main thread and without the pool: the list is
    // there before the executor or the pool runs again.
    EXPECT_TRUE(session.completePendingRefresh());
    EXPECT_EQ(ids(session.visibleCommands()), (Ids{"app:mail", "app:hidden", "app:maps"}));
    EXPECT_EQ(publishedQueries, Ids{"ma"});
    EXPECT_FALSE(session.hasPendingRefresh());
    EXPECT_NE(durations->find("commands.visible.refresh"), nullptr); // ranked on the main thread

    EXPECT_FALSE(session.completePendingRefresh());
    // Flushes both places where the replaced work could survive, the pool and the executor. A
    // second publication would show as revision 2.
    pool.runAll();
    main.advance(1s);
    EXPECT_EQ(publishedQueries, Ids{"ma"}); // the debounce or ranking it replaced publishes nothing
    EXPECT_EQ(session.revision(), 1);
}

INSTANTIATE_TEST_SUITE_P(TypingPauses, LauncherSearchSessionPendingRefreshTests, ::testing::Values(20ms, 55ms));

using LauncherSearchSessionDeathTest = LauncherSearchSessionTests;

TEST_F(LauncherSearchSessionDeathTest, BuildsWithChecksStopWhenTheSessionIsCalledOffTheMainThread) {
    if (!mainThreadChecksOn) {
        GTEST_SKIP() << "release builds compile the main-thread assertion out";
    }
    // The threadsafe style runs the test binary anew for a death check instead of only forking,
    // which matters here because one case starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto callSession = [this] { session.requestRefresh(immediate("ma")); };
    struct Case {
        const char* caller;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"another thread", [&] { std::thread(callSession).join(); }},
        {"a pool job",
         [&] {
             // runAll is called from the test's own thread, yet the job must count as off the main
             // thread, as it would on a real worker.
             pool.submit(callSession);
             pool.runAll();
         }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.caller);
        EXPECT_DEATH(testCase.call(), "requestRefresh.*called off the main thread");
    }
    // Death checks run their statement in a child process, so nothing done there reaches this
    // session: the single recorded request comes from this direct call.
    callSession();
    EXPECT_EQ(requestedQueries, Ids{"ma"}) << "the main thread itself passes";
}
