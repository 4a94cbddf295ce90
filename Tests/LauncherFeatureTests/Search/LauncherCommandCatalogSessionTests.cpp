/*
 * Drives a whole catalogue session over fake index, calendar, file search and answer providers,
 * and checks the lists and statuses it publishes. The fixture sorts the session's events into
 * plain vectors that tests read afterwards. Timed and queued work moves only when a test advances
 * the main executor or runs the worker pool, so the order of those calls decides which result
 * arrives first.
 */
#include "FakeInlineAnswers.hpp"
#include "LauncherFeature/Search/LauncherCommandCatalogSession.hpp"
#include "SearchTestCommands.hpp"
#include "SearchTestFakes.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::searchtests;
using namespace std::chrono_literals;

namespace {

using Ids = std::vector<std::string>;

// Holds the parts of a refresh request that tests compare; the rows themselves are read from the
// session.
struct PublishedList {
    std::string query;
    std::optional<SelectionSource> source;
    bool preferFirst;
};

class LauncherCommandCatalogSessionTests : public ::testing::Test {
protected:
    LauncherCommandCatalogSessionTests() {
        // Subscribing in the constructor body means the vectors declared after session already
        // exist when an event arrives. Events of other kinds match no branch and are dropped.
        session->setOnEvent([this](const LauncherCommandCatalogEvent& event) {
            if (const auto* status = event.as<LauncherCommandCatalogEvent::StatusChanged>()) {
                statuses.push_back(status->text);
            } else if (const auto* list = event.as<LauncherCommandCatalogEvent::VisibleCommandsChanged>()) {
                published.push_back({list->request.query, list->request.source, list->request.preferFirst});
            } else if (const auto* files = event.as<LauncherCommandCatalogEvent::FileSearchResultsChanged>()) {
                fileResultQueries.push_back(files->query);
            }
        });
    }

    // Runs as the initializer of the session member, so whatever it touches directly must be
    // declared above that member. The loaders capture the fixture and read appCommands,
    // todayEvents and fileSearchEnabled when called, which lets a test change them after the
    // session is built. They complete at once, inside the call.
    std::unique_ptr<LauncherCommandCatalogSession> makeSession() {
        auto index = LauncherCommandIndexCoordinator{
            [this](const CancellationToken&, LauncherCommandsCompletion done) { done(appCommands); },
            [](const CancellationToken&, LauncherCommandsCompletion done) { done({}); },
            [] { return StoreInstalledExtensions(); },
            [](const StoreInstalledExtensions&) { return std::vector<LauncherCommand>(); },
            [] { return std::vector<LauncherCommand>(); },
        };
        auto calendar = LauncherCalendarClient::inert();
        calendar.loadTodayCommands = [this](WallTime, const CancellationToken&, LauncherCommandsCompletion done) {
            done(todayEvents);
        };
        auto calculator = std::make_unique<FakeInlineAnswerProvider>("calculator", log);
        calculator->leading.emplace(
            "12+7", makeCommand({.id = "calculator:19", .title = "19", .category = CommandCategory::calculator}));
        // A full answer is what keeps the query 12+7 from also starting a file search.
        calculator->answersInFull = true;
        auto tracking = std::make_unique<FakeInlineAnswerProvider>("tracking", log);
        // The raw pointer is taken before ownership moves into the session, and is valid only
        // while the session lives.
        trackingAnswers = tracking.get();
        LauncherDynamicCommandCoordinator::Providers providers;
        // This order shows in the log: tracking comes last, so the tests read its entry with
        // log.calls.back().
        providers.push_back(std::make_unique<FakeInlineAnswerProvider>("translation", log));
        providers.push_back(std::move(calculator));
        providers.push_back(std::make_unique<FakeInlineAnswerProvider>("weather", log));
        providers.push_back(std::move(tracking));
        return std::make_unique<LauncherCommandCatalogSession>(LauncherCommandCatalogSession::Dependencies{
            .search = std::make_unique<LauncherSearchSession>(LauncherSearchSession::Dependencies{
                .main = main,
                .clock = clock,
                .fileSearchPipeline = std::make_unique<LauncherFileSearchPipeline>(
                    main, FakeFileSearch::client(fileSearch), LauncherTelemetryClient::inert()),
                .visibleCommandsPipeline =
                    std::make_unique<LauncherVisibleCommandsPipeline>(main, pool, LauncherTelemetryClient::inert()),
                .telemetry = LauncherTelemetryClient::inert(),
                .usage = LauncherCommandUsageClient::inert(),
                .pinnedEvent = {},
            }),
            .index = std::make_unique<LauncherIndexSession>(LauncherIndexSession::Dependencies{
                .main = main,
                .clock = clock,
                .indexCoordinator = std::move(index),
                .calendarClient = std::move(calendar),
                .telemetry = LauncherTelemetryClient::inert(),
            }),
            .dynamic = std::make_unique<LauncherDynamicCommandCoordinator>(std::move(providers)),
            .isFileSearchEnabled = [this] { return fileSearchEnabled; },
        });
    }

    // Imitates typing on the root list. The request is debounced and computed asynchronously, so
    // to see its list a test must advance main, run the pool, then run main again to deliver the
    // result.
    void type(const std::string& query) {
        session->updateQuery(
            query, {},
            {.source = SelectionSource::query, .preferFirst = true, .isDebounced = true, .usesAsyncComputation = true});
    }

    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
    InlineAnswerLog log;
    // Must stay above session: makeSession fills it in, and a later initializer would set it back
    // to null.
    FakeInlineAnswerProvider* trackingAnswers = nullptr;
    std::shared_ptr<FakeFileSearch> fileSearch = std::make_shared<FakeFileSearch>();
    bool fileSearchEnabled = true;
    // One application, one file and one calendar event, so that rules that depend on category can
    // be told apart. The event also stands for a stale one that a calendar load has to replace.
    std::vector<LauncherCommand> appCommands = {
        makeCommand({.id = "app:safari", .title = "Safari"}),
        makeCommand({.id = "file:/notes.txt", .title = "Notes", .category = CommandCategory::fileSearch}),
        makeCommand({.id = "event:old", .title = "Old", .category = CommandCategory::calendarEvents}),
    };
    std::vector<LauncherCommand> todayEvents;
    std::unique_ptr<LauncherCommandCatalogSession> session = makeSession();

    Ids statuses;
    std::vector<PublishedList> published;
    Ids fileResultQueries;
};

} // namespace

TEST_F(LauncherCommandCatalogSessionTests, IndexingReportsItsStatusAndFillsTheCatalogue) {
    session->start();
    EXPECT_TRUE(session->isIndexing());
    // The first status is sent during start, before any queued work has run.
    EXPECT_EQ(statuses, Ids{"Indexing calendar, apps, system and extensions..."});
    main.runUntilIdle();
    EXPECT_FALSE(session->isIndexing());
    EXPECT_EQ(statuses.back(), "3 commands indexed");
    EXPECT_EQ(ids(session->commands()), (Ids{"app:safari", "file:/notes.txt", "event:old"}));
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back().source, SelectionSource::programmatic);
    EXPECT_FALSE(published.back().preferFirst);
    // The catalogue keeps the order of the index, while the visible list for no query puts the
    // event first.
    EXPECT_EQ(ids(session->visibleCommands()), (Ids{"event:old", "app:safari", "file:/notes.txt"}));

    appCommands = {makeCommand({.id = "app:one", .title = "One"})};
    // The loader reads appCommands again here, so the three earlier commands give way to one.
    session->refreshIndex();
    main.runUntilIdle();
    EXPECT_EQ(statuses.back(), "1 commands indexed"); // no singular form
}

TEST_F(LauncherCommandCatalogSessionTests, CancelledIndexingClearsTheFlagWithoutAStatus) {
    session->start();
    // Stopping before main has run leaves the indexing work undelivered. No count may follow the
    // opening status, and the providers' lookups are cancelled as well.
    session->stop();
    EXPECT_FALSE(session->isIndexing());
    EXPECT_EQ(statuses, Ids{"Indexing calendar, apps, system and extensions..."});
    EXPECT_EQ(log.calls.back(), "tracking.cancelAll");
}

TEST_F(LauncherCommandCatalogSessionTests, CalendarMergeReportsStatusWhileACalendarReloadSelectsTheFirstRow) {
    // Set before start, because the calendar loader reads it when called.
    todayEvents = {makeCommand({.id = "event:today", .title = "Today", .category = CommandCategory::calendarEvents})};
    session->start();
    main.runUntilIdle();
    // Still 3: the application, the file and today's event, with event:old gone. Adding instead of
    // replacing would give 4.
    EXPECT_EQ(statuses.back(), "3 commands indexed"); // merged: today's event replaced the old one
    EXPECT_EQ(ids(session->commands()), (Ids{"event:today", "app:safari", "file:/notes.txt"}));
    EXPECT_FALSE(published.back().preferFirst);

    const auto statusCount = statuses.size();
    todayEvents = {makeCommand({.id = "event:later", .title = "Later", .category = CommandCategory::calendarEvents})};
    // The later time is passed in as an argument while the fixture's clock stays where it is. This
    // reload swaps the event without a new status, and unlike the merge after indexing it asks for
    // the first row to be selected.
    session->refreshCalendarIfNeeded(clock.wallNow() + 61s);
    main.runUntilIdle();
    EXPECT_EQ(ids(session->commands()), (Ids{"event:later", "app:safari", "file:/notes.txt"}));
    EXPECT_EQ(statuses.size(), statusCount);
    EXPECT_TRUE(published.back().preferFirst);
}

TEST_F(LauncherCommandCatalogSessionTests, FileSearchStartsOnlyForQueriesNamingNoOtherCommand) {
    session->start();
    main.runUntilIdle();
    struct Case {
        std::string query;
        bool searches;
    };
    const std::vector<Case> cases = {
        {"SAFARI", false},        // the application's exact title, in any case
        {" s\u00e1fari ", false}, // and with accents
        {"safar", true},
        {"12+7", false}, // the calculator answers it
        {"a", false},    // too short
        {"notes", true}, // only a file is titled so
    };
    for (const auto& item : cases) {
        // The fake keeps its calls across cases, so only growth since this query was typed tells
        // whether it started a search.
        const auto before = fileSearch->calls.size();
        type(item.query);
        main.advance(180ms);
        EXPECT_EQ(fileSearch->calls.size() > before, item.searches) << item.query;
    }
}

TEST_F(LauncherCommandCatalogSessionTests, DisabledFileSearchClearsOldResultsAndRefreshesAtOnce) {
    session->start();
    main.runUntilIdle();
    type("report");
    main.advance(180ms);
    // The fake holds the completion until the test calls it, so the results arrive at a chosen
    // moment.
    fileSearch->calls.at(0).completion({makeCommand({.id = "file:/report", .title = "report"})});
    EXPECT_EQ(fileResultQueries, Ids{"report"});
    EXPECT_EQ(session->search().fileSearchResults().size(), 1U);

    fileSearchEnabled = false;
    // Emptied so that the list found below can only come from the preference change. It is checked
    // before main runs again, which proves the refresh does not wait for the debounce.
    published.clear();
    session->fileSearchPreferencesDidChange();
    EXPECT_TRUE(session->search().fileSearchResults().empty());
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back().source, SelectionSource::query);
    // A further second gives any search still waiting time to start; the count stays at the one
    // call made before the switch.
    main.advance(1s);
    EXPECT_EQ(fileSearch->calls.size(), 1U);
}

TEST_F(LauncherCommandCatalogSessionTests, ResultsForAnOlderQueryAreIgnoredButFileResultsPass) {
    session->start();
    main.runUntilIdle();
    type("saf");
    // Long enough for the computation for saf to be handed to the pool, where it waits until
    // runAll. The next query therefore overtakes it, and its finished result reaches main already
    // out of date.
    main.advance(55ms);
    type("safa"); // typed before the first computation came back
    pool.runAll();
    main.runUntilIdle();
    // The second round lets safa pass its own debounce and deliver its list.
    main.advance(55ms);
    pool.runAll();
    main.runUntilIdle();
    Ids queries;
    for (const auto& list : published) {
        queries.push_back(list.query);
    }
    // Whole strings are compared, so the entries for safa do not count as saf.
    EXPECT_EQ(std::count(queries.begin(), queries.end(), "saf"), 0);
    EXPECT_EQ(queries.back(), "safa");
    EXPECT_EQ(ids(session->visibleCommands()), Ids{"app:safari"});
}

TEST_F(LauncherCommandCatalogSessionTests, InsideAScopeTheQueryFiltersTheScopeAndStartsNoFileSearch) {
    session->start();
    main.runUntilIdle();
    LauncherCatalogScopeContext scope;
    scope.commands = std::vector<LauncherCommand>{makeCommand({.id = "scope:a", .title = "Alpha"}),
                                                  makeCommand({.id = "scope:b", .title = "Beta"})};
    // This request sets neither the debounce nor the asynchronous flag, and its list appears
    // without the pool being run. Of the scope's two commands only Beta matches be.
    session->updateQuery("be", scope, {.source = SelectionSource::query, .preferFirst = true});
    main.advance(1s);
    EXPECT_TRUE(fileSearch->calls.empty());
    EXPECT_EQ(ids(session->visibleCommands()), Ids{"scope:b"});
    EXPECT_EQ(log.calls.back(), "tracking.active be scope");
}

TEST_F(LauncherCommandCatalogSessionTests, InlineAnswersAndTheirProgressComeFromTheProviders) {
    session->start();
    main.runUntilIdle();
    type("12+7");
    main.advance(55ms);
    pool.runAll();
    main.runUntilIdle();
    EXPECT_EQ(ids(session->visibleCommands()), Ids{"calculator:19"});
    published.clear();
    // Calls the handler as a provider would when a lookup moves on. Exactly one refresh must come
    // out at once, and the false must survive the way through the coordinator and the session so
    // that the selection stays put.
    trackingAnswers->onChange(false);
    ASSERT_EQ(published.size(), 1U);
    EXPECT_FALSE(published.back().preferFirst);
}
