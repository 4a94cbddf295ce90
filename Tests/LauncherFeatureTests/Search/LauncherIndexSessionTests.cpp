/*
 * Exercises how an index session orders its loads: a refresh first gathers applications,
 * extensions, store and system commands, then loads today's calendar and merges it in. Fake
 * loaders keep the completions they receive, so a test decides when each load ends, and the
 * session's events are flattened to names in a list. Around that path the tests place competing
 * calls, such as another refresh, a stop or a reload, and check which one wins, waits or is
 * dropped. Loaders run only once the manual executor is driven, so that comes before a completion
 * is released.
 */
#include "LauncherFeature/Search/LauncherIndexSession.hpp"
#include "SearchTestCommands.hpp"
#include "SearchTestFakes.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::searchtests;
using namespace std::chrono_literals;

namespace {

using Ids = std::vector<std::string>;

LauncherCommand event(std::string id) {
    return makeCommand({.id = std::move(id), .title = "Event", .category = CommandCategory::calendarEvents});
}

// Loaders whose completions the test releases, each recording the order it was called in.
struct FakeLoaders {
    // The completion at position n belongs to the nth call of that loader, counted from zero. A
    // load that never started takes up no position, so the lists can differ in length.
    std::vector<LauncherCommandsCompletion> apps;
    std::vector<LauncherCommandsCompletion> extensions;
    std::vector<LauncherCommandsCompletion> calendars;
    std::vector<WallTime> calendarDates;
    Ids calls;
};

// The application and extension loaders are asynchronous and park their completion; the three
// others answer on the spot, so a test has only two completions to release before the index is
// whole.
LauncherCommandIndexCoordinator coordinator(std::shared_ptr<FakeLoaders> loaders) {
    return LauncherCommandIndexCoordinator{
        [loaders](const CancellationToken&, LauncherCommandsCompletion completion) {
            loaders->calls.push_back("apps");
            loaders->apps.push_back(std::move(completion));
        },
        [loaders](const CancellationToken&, LauncherCommandsCompletion completion) {
            loaders->calls.push_back("extensions");
            loaders->extensions.push_back(std::move(completion));
        },
        [loaders] {
            loaders->calls.push_back("storeExtensions");
            return StoreInstalledExtensions();
        },
        [loaders](const StoreInstalledExtensions&) {
            loaders->calls.push_back("store");
            return std::vector<LauncherCommand>{makeCommand({.id = "store:1", .title = "Store"})};
        },
        [loaders] {
            loaders->calls.push_back("system");
            return std::vector<LauncherCommand>{makeCommand({.id = "sys:1", .title = "System"})};
        },
    };
}

class LauncherIndexSessionTests : public ::testing::Test {
protected:
    LauncherIndexSessionTests() {
        session.setOnEvent([this](LauncherIndexSessionEvent event) {
            using Event = LauncherIndexSessionEvent;
            if (event.as<Event::RefreshStarted>()) {
                events.push_back("started");
            } else if (event.as<Event::RefreshCancelled>()) {
                events.push_back("cancelled");
            } else if (const auto* loaded = event.as<Event::InitialIndexLoaded>()) {
                events.push_back("loaded");
                lastCommands = ids(loaded->result.commands);
            } else if (const auto* merged = event.as<Event::CalendarMerged>()) {
                events.push_back("merged");
                lastCommands = ids(merged->commands);
            } else if (const auto* refreshed = event.as<Event::CalendarRefreshed>()) {
                events.push_back("calendarRefreshed");
                lastCommands = ids(refreshed->commands);
            } else if (const auto* applications = event.as<Event::ApplicationsRefreshed>()) {
                events.push_back("applications");
                lastCommands = ids(applications->applications);
            }
        });
    }

    // The loaders keep the completions they were handed, and those keep the loaders:
    // letting go of them breaks the cycle.
    ~LauncherIndexSessionTests() override { *loaders = FakeLoaders(); }

    LauncherCalendarClient calendarClient() {
        auto client = LauncherCalendarClient::inert();
        client.loadTodayCommands = [this](WallTime date, const CancellationToken&, LauncherCommandsCompletion done) {
            loaders->calendarDates.push_back(date);
            loaders->calendars.push_back(std::move(done));
        };
        return client;
    }

    // Runs the posted refresh and releases the index loaders.
    void loadIndex(std::size_t index = 0) {
        // A refresh only posts its work, so without this drain the loaders have not been called
        // and at(index) throws.
        main.runUntilIdle();
        loaders->extensions.at(index)({makeCommand({.id = "ext:1", .title = "Extension"})});
        // Slips an old calendar event in with the applications, so that tests can see the calendar
        // step remove it, even when the new calendar is empty.
        loaders->apps.at(index)({makeCommand({.id = "app:1", .title = "App"}), event("event:old")});
    }

    FakeClock clock;
    ManualExecutor main{clock};
    std::shared_ptr<FakeLoaders> loaders = std::make_shared<FakeLoaders>();
    std::shared_ptr<RecordedDurations> durations = std::make_shared<RecordedDurations>();
    // What the application folders' watcher calls on a change; set once a refresh observes it.
    std::function<void()> applicationsChanged;
    // Must stay below the members its options are built from, as the coordinator and the telemetry
    // take them during initialisation. The two lists below can come later because the handler that
    // fills them is attached in the constructor's body.
    LauncherIndexSession session{{.main = main,
                                  .clock = clock,
                                  .indexCoordinator = coordinator(loaders),
                                  .calendarClient = calendarClient(),
                                  .telemetry = recordingTelemetry(clock, durations),
                                  .observeApplicationChanges = [this](std::function<void()> changed) {
                                      ASSERT_FALSE(applicationsChanged) << "observed twice";
                                      applicationsChanged = std::move(changed);
                                  }}};
    Ids events;
    Ids lastCommands;
};

} // namespace

TEST_F(LauncherIndexSessionTests, LoadsTheIndexThenMergesTodaysCalendar) {
    session.refresh();
    EXPECT_EQ(events, Ids{"started"});
    EXPECT_TRUE(session.isRefreshing());
    EXPECT_TRUE(session.isLoadingInitialIndex());

    main.runUntilIdle();
    EXPECT_EQ(loaders->calls, (Ids{"apps", "extensions"}));
    loaders->extensions.at(0)({makeCommand({.id = "ext:1", .title = "Extension"})});
    // The store and system steps wait for the extensions to arrive but not for the applications,
    // which are still outstanding here.
    EXPECT_EQ(loaders->calls, (Ids{"apps", "extensions", "storeExtensions", "store", "system"}));
    clock.advance(120ms);
    loaders->apps.at(0)({makeCommand({.id = "app:1", .title = "App"}), event("event:old")});
    EXPECT_EQ(events, (Ids{"started", "loaded"}));
    // Applications come first although they arrived last, so the order is fixed by kind and not by
    // arrival. The old event sits where the application loader put it.
    EXPECT_EQ(lastCommands, (Ids{"app:1", "event:old", "sys:1", "ext:1", "store:1"}));
    EXPECT_FALSE(session.isLoadingInitialIndex());
    EXPECT_TRUE(session.isRefreshing());

    clock.advance(30ms);
    loaders->calendars.at(0)({event("event:today")});
    EXPECT_EQ(events, (Ids{"started", "loaded", "merged"}));
    // The merge drops event:old and puts event:today in front, so the count stays at 5, as the
    // metadata of the total reports.
    EXPECT_EQ(lastCommands, (Ids{"event:today", "app:1", "sys:1", "ext:1", "store:1"}));
    EXPECT_FALSE(session.isRefreshing());

    // The durations follow from the two clock steps: 120 ms until the index is whole, 30 ms more
    // for the calendar, and 120 + 30 = 150 ms for the total.
    EXPECT_EQ(durations->names(), (Ids{"index.refresh.initial", "index.calendar", "index.refresh.total"}));
    EXPECT_EQ(durations->entries[0].duration.metadata, "commands=5");
    EXPECT_EQ(durations->entries[0].duration.warningThresholdMS, 350.0);
    EXPECT_DOUBLE_EQ(durations->entries[0].elapsedMS, 120.0);
    EXPECT_EQ(durations->entries[1].duration.metadata, "");
    EXPECT_EQ(durations->entries[1].duration.warningThresholdMS, 180.0);
    EXPECT_DOUBLE_EQ(durations->entries[1].elapsedMS, 30.0);
    EXPECT_EQ(durations->entries[2].duration.metadata, "commands=5");
    EXPECT_EQ(durations->entries[2].duration.warningThresholdMS, 650.0);
    EXPECT_DOUBLE_EQ(durations->entries[2].elapsedMS, 150.0);
}

TEST_F(LauncherIndexSessionTests, CalendarWithoutEventsReportsOnlyTheIndexButTimesEverything) {
    session.refresh();
    loadIndex();
    // An empty list ends the refresh without a "merged" event, though the total is counted after
    // the merge: the five commands of the index less one.
    loaders->calendars.at(0)({});
    EXPECT_EQ(events, (Ids{"started", "loaded"}));
    EXPECT_EQ(durations->entries.size(), 3U);
    EXPECT_EQ(durations->entries[2].duration.metadata, "commands=4"); // the old event is gone
}

TEST_F(LauncherIndexSessionTests, RefreshDuringTheIndexPhaseRunsOnceWhenTheCurrentOneEnds) {
    session.refresh();
    main.runUntilIdle();
    session.refresh(); // an extension import finished meanwhile
    session.refresh();
    EXPECT_EQ(events, Ids{"started"});
    loaders->extensions.at(0)({});
    loaders->apps.at(0)({});
    loaders->calendars.at(0)({});
    // The two calls made meanwhile collapse into one follow-up, which starts when the calendar
    // ends and not already when the index does.
    EXPECT_EQ(events, (Ids{"started", "loaded", "started"}));
    main.runUntilIdle();
    EXPECT_EQ(loaders->apps.size(), 2U);
    loaders->extensions.at(1)({});
    loaders->apps.at(1)({});
    loaders->calendars.at(1)({});
    EXPECT_EQ(events, (Ids{"started", "loaded", "started", "loaded"}));
    EXPECT_FALSE(session.isRefreshing());
}

TEST_F(LauncherIndexSessionTests, RefreshDuringTheCalendarPhaseRestartsAndDropsTheOldCalendar) {
    session.refresh();
    loadIndex(0);
    // In the index phase a new call waits; here it replaces the running refresh at once, since the
    // index has been delivered and only a calendar is given up.
    session.refresh();
    EXPECT_EQ(events, (Ids{"started", "loaded", "started"})); // no cancellation reported
    loaders->calendars.at(0)({event("event:stale")});
    EXPECT_EQ(events, (Ids{"started", "loaded", "started"}));
    loadIndex(1);
    loaders->calendars.at(1)({event("event:fresh")});
    EXPECT_EQ(events.back(), "merged");
    EXPECT_EQ(lastCommands.front(), "event:fresh");
}

TEST_F(LauncherIndexSessionTests, StopReportsCancellationOnlyDuringTheIndexPhase) {
    session.refresh();
    main.runUntilIdle();
    session.refresh(); // remembered, and dropped by the stop
    session.stop();
    EXPECT_EQ(events, (Ids{"started", "cancelled"}));
    EXPECT_FALSE(session.isRefreshing());
    // Completions of a stopped refresh may still come in. They must raise no event, and the
    // remembered refresh must not start when the executor is drained.
    loaders->extensions.at(0)({});
    loaders->apps.at(0)({});
    main.runUntilIdle();
    EXPECT_EQ(events, (Ids{"started", "cancelled"}));

    session.refresh();
    // Position 1, as the stopped refresh took position 0 in both index loaders. That refresh never
    // reached its calendar, so the calendar position below is still 0.
    loadIndex(1);
    session.stop();
    loaders->calendars.at(0)({event("event:late")});
    EXPECT_EQ(events, (Ids{"started", "cancelled", "started", "loaded"}));
}

TEST_F(LauncherIndexSessionTests, CalendarReloadIsThrottledAndNeverRunsDuringARefresh) {
    const auto catalog = CommandCatalog::make({event("event:yesterday"), makeCommand({.id = "app:1", .title = "A"})});
    session.refresh();
    loadIndex();
    loaders->calendars.at(0)({});
    // The clock does not move in this test, so this is also the wall time at which the refresh
    // loaded its calendar. The throttle counts from there: 59 s later is too early, exactly 60 s
    // is due.
    const auto loadedAt = clock.wallNow();

    session.refreshCalendarIfNeeded(catalog, loadedAt + 59s);
    main.runUntilIdle();
    EXPECT_EQ(loaders->calendars.size(), 1U);

    session.refreshCalendarIfNeeded(catalog, loadedAt + 60s);
    EXPECT_TRUE(session.isRefreshingCalendar());
    main.runUntilIdle();
    ASSERT_EQ(loaders->calendars.size(), 2U);
    EXPECT_EQ(loaders->calendarDates.back(), loadedAt + 60s);
    loaders->calendars.at(1)({event("event:today")});
    EXPECT_EQ(events.back(), "calendarRefreshed");
    // The reload merges into the catalogue it was handed: event:yesterday gives way to
    // event:today, and app:1 stays.
    EXPECT_EQ(lastCommands, (Ids{"event:today", "app:1"}));
    EXPECT_FALSE(session.isRefreshingCalendar());
    EXPECT_EQ(durations->entries.back().duration.name, "calendar.refresh");

    session.refresh();
    // An hour is far past the throttle, so only the running refresh can hold this reload off. The
    // index completions are not released, hence the refresh does not load a calendar either and
    // the count stays at 2.
    session.refreshCalendarIfNeeded(catalog, loadedAt + 1h);
    main.runUntilIdle();
    EXPECT_EQ(loaders->calendars.size(), 2U);
}

TEST_F(LauncherIndexSessionTests, ClockSetBackDoesNotHoldCalendarReloadsOff) {
    const auto catalog = CommandCatalog::make({});
    session.refreshCalendarIfNeeded(catalog);
    main.runUntilIdle();
    loaders->calendars.at(0)({});
    // The last load now lies 24 h in the future, which makes the elapsed time -24 h. Compared
    // plainly with the 60 s limit, that would block reloads for a day.
    clock.setWallTime(clock.wallNow() - 24h);
    session.refreshCalendarIfNeeded(catalog);
    main.runUntilIdle();
    EXPECT_EQ(loaders->calendars.size(), 2U);
}

TEST_F(LauncherIndexSessionTests, RefreshCancelsARunningCalendarReloadSilently) {
    session.refreshCalendarIfNeeded(CommandCatalog::make({}));
    main.runUntilIdle();
    session.refresh();
    EXPECT_FALSE(session.isRefreshingCalendar());
    loaders->calendars.at(0)({event("event:late")});
    EXPECT_EQ(events, Ids{"started"});
}

TEST_F(LauncherIndexSessionTests, ApplicationsAreReadAgainOnceTheirFoldersHaveBeenQuietForASecond) {
    EXPECT_FALSE(applicationsChanged); // nothing to keep current before the first load
    session.refresh();
    loadIndex();
    loaders->calendars.at(0)({});
    ASSERT_TRUE(applicationsChanged);

    applicationsChanged(); // a package starts installing its files
    main.advance(600ms);
    applicationsChanged();
    // The second change restarts the one-second wait: 1599 ms after the first change but only 999
    // ms after the second, nothing is read. The next millisecond completes the second.
    main.advance(999ms);
    EXPECT_EQ(loaders->apps.size(), 1U);
    main.advance(1ms);
    ASSERT_EQ(loaders->apps.size(), 2U);
    EXPECT_TRUE(session.isRefreshingApplications());
    loaders->apps.at(1)({makeCommand({.id = "app:new", .title = "New"})});
    EXPECT_EQ(events.back(), "applications");
    EXPECT_EQ(lastCommands, Ids{"app:new"});
    EXPECT_FALSE(session.isRefreshingApplications());
    EXPECT_EQ(loaders->extensions.size(), 1U); // nothing but the applications is read again
}

// The load that runs when an applications reload falls due.
enum class RunningLoad { refreshIndexPhase, refreshCalendarPhase, calendarReload };

// Repeats one scenario for each kind of running load. The test body completes a full refresh
// first, so the completions of the load under test are found at position 1.
class LauncherIndexSessionReloadWaitTests : public LauncherIndexSessionTests,
                                            public ::testing::WithParamInterface<RunningLoad> {
protected:
    void startLoad() {
        switch (GetParam()) {
        case RunningLoad::refreshIndexPhase:
            session.refresh();
            break;
        case RunningLoad::refreshCalendarPhase:
            session.refresh();
            loadIndex(1);
            break;
        case RunningLoad::calendarReload:
            // An hour ahead clears the 60 s throttle. With the present time the reload would be
            // skipped, and this case would have no running load to wait for.
            session.refreshCalendarIfNeeded(CommandCatalog::make({}), clock.wallNow() + 1h);
            main.runUntilIdle();
            break;
        }
    }

    // Ends whatever startLoad left open: only the index phase still owes its index, while each
    // case owes a calendar. The final drain lets the applications reload that was waiting start.
    void finishLoad() {
        if (GetParam() == RunningLoad::refreshIndexPhase) {
            loadIndex(1);
        }
        loaders->calendars.at(1)({});
        main.runUntilIdle();
    }
};

TEST_P(LauncherIndexSessionReloadWaitTests, AnApplicationsReloadWaitsForTheRunningLoadThenReadsOnceMore) {
    session.refresh();
    loadIndex();
    loaders->calendars.at(0)({});

    startLoad();
    session.refreshApplications();
    main.runUntilIdle();
    EXPECT_FALSE(session.isRefreshingApplications());
    // Two when a refresh is running, because it reads the applications itself, and one for a
    // calendar reload. Counting from here lets one expectation cover each case: 3 or 2 reads in
    // the end.
    const auto readsDuring = loaders->apps.size();
    finishLoad();
    // What the running load read may predate the change: the applications are read once more.
    ASSERT_EQ(loaders->apps.size(), readsDuring + 1);
    loaders->apps.back()({makeCommand({.id = "app:new", .title = "New"})});
    EXPECT_EQ(events.back(), "applications");
    EXPECT_EQ(lastCommands, Ids{"app:new"});
}

INSTANTIATE_TEST_SUITE_P(Loads, LauncherIndexSessionReloadWaitTests,
                         ::testing::Values(RunningLoad::refreshIndexPhase, RunningLoad::refreshCalendarPhase,
                                           RunningLoad::calendarReload));

TEST_F(LauncherIndexSessionTests, ACalendarReloadStartedDuringAnApplicationsReloadMakesItRunAgainAfter) {
    session.refresh();
    loadIndex();
    loaders->calendars.at(0)({});
    session.refreshApplications();
    main.runUntilIdle();
    session.refreshCalendarIfNeeded(CommandCatalog::make({}), clock.wallNow() + 1h);
    EXPECT_FALSE(session.isRefreshingApplications());
    loaders->apps.at(1)({makeCommand({.id = "app:stale", .title = "Stale"})});
    EXPECT_NE(events.back(), "applications"); // the calendar's merge would have put it back

    main.runUntilIdle();
    loaders->calendars.at(1)({});
    EXPECT_EQ(events.back(), "calendarRefreshed");
    main.runUntilIdle();
    // The three reads are the first refresh, the reload that was dropped, and the rerun that
    // waited for the calendar.
    ASSERT_EQ(loaders->apps.size(), 3U);
    loaders->apps.at(2)({makeCommand({.id = "app:new", .title = "New"})});
    EXPECT_EQ(events.back(), "applications");
    EXPECT_EQ(lastCommands, Ids{"app:new"});
}

TEST_F(LauncherIndexSessionTests, ARefreshOrAStopDropsAnApplicationsReloadAndAStopEndsFollowingChanges) {
    session.refresh();
    loadIndex();
    loaders->calendars.at(0)({});
    session.refreshApplications();
    main.runUntilIdle();
    session.refresh(); // reads the applications itself
    loaders->apps.at(1)({makeCommand({.id = "app:stale", .title = "Stale"})});
    EXPECT_EQ(events.back(), "started");
    main.runUntilIdle();
    // Extensions are at position 1 but applications at 2, since the dropped reload took an
    // application read and no extension read.
    loaders->extensions.at(1)({});
    loaders->apps.at(2)({});
    loaders->calendars.at(1)({});
    main.runUntilIdle();
    EXPECT_EQ(loaders->apps.size(), 3U); // no reload after the refresh

    // Leaves a reload waiting for its quiet second when the stop comes. Both waits of 2 s outlast
    // that second, so the change before the stop and the one after it are each shown to bring no
    // read.
    applicationsChanged();
    session.stop();
    main.advance(2s);
    applicationsChanged();
    main.advance(2s);
    EXPECT_EQ(loaders->apps.size(), 3U);
}

TEST(LauncherIndexMergingTests, ApplicationsReplaceTheOldOnesAsAWholeInTheIndexOrder) {
    const auto app = [](std::string id) {
        return makeCommand({.id = std::move(id), .title = "App", .category = CommandCategory::applications});
    };
    const std::vector<LauncherCommand> commands{
        event("event:1"), app("app:gone"), app("app:kept"),
        makeCommand({.id = "sys:1", .title = "System", .category = CommandCategory::system})};
    // The new list takes the place of the old applications, between the event and the system
    // command. app:gone disappears for want of a new entry, and an empty list removes the
    // applications altogether.
    EXPECT_EQ(ids(mergingApplicationCommands({app("app:kept"), app("app:new")}, commands)),
              (Ids{"event:1", "app:kept", "app:new", "sys:1"}));
    EXPECT_EQ(ids(mergingApplicationCommands({}, commands)), (Ids{"event:1", "sys:1"}));
}
