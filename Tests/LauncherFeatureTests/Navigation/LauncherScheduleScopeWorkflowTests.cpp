/*
 * Opens the schedule scope against a faked provider and follows one load from request to result.
 * Opening only records a call; the session, the recorder lines and the measured durations are
 * filled once the test plays the answer.
 */
#include "ScopeEnvironmentFixture.hpp"

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

struct ScheduleHarness : ScopeHarness {
    // Counts runs of the completion callback, which is expected exactly once per open, whether the
    // load completes or is superseded.
    int finishedOpens = 0;
    void openSchedule() {
        env.schedule->open(scheduleContext, [this] { ++finishedOpens; });
    }
};

struct ScheduleScopeFixture : ::testing::Test, ScheduleHarness {};

} // namespace

TEST_F(ScheduleScopeFixture, OpeningAsksForTwoWeeksOfEventsFromNow) {
    session.updateQuery("ignored");
    openSchedule();
    ASSERT_EQ(fake.scheduleCalls.size(), 1u);
    EXPECT_EQ(fake.scheduleCalls.front().start, clock.wallNow());
    EXPECT_EQ(fake.scheduleCalls.front().days, 14);
    EXPECT_EQ(fake.scheduleCalls.front().limit, 120);
}

TEST_F(ScheduleScopeFixture, EventsAreCountedInTheStatusAndTheTelemetry) {
    struct Case {
        int events;
        const char* status;
    };
    for (const auto& testCase : {Case{0, "No upcoming events"}, Case{5, "5 upcoming events"}}) {
        // A fresh harness per case keeps events, durations and the counter from adding up across
        // the loop.
        ScheduleHarness fixture;
        fixture.openSchedule();
        fixture.answerSchedule(makeCommands("event", testCase.events));
        EXPECT_EQ(fixture.recorder.lines(),
                  (std::vector<std::string>{"started(schedule)", "opened",
                                            std::string("completed(schedule, ") + testCase.status + ")"}));
        EXPECT_EQ(fixture.session.title(), "My Schedule");
        EXPECT_EQ(fixture.session.refreshAction(), std::nullopt);
        EXPECT_EQ(fixture.session.contextCommand(), fixture.scheduleContext);
        ASSERT_EQ(fixture.durations.size(), 1u);
        EXPECT_EQ(fixture.durations[0].name, "calendar.schedule");
        EXPECT_EQ(fixture.durations[0].metadata, "commands=" + std::to_string(testCase.events));
        EXPECT_EQ(fixture.durations[0].warningThresholdMS, 250);
        EXPECT_EQ(fixture.finishedOpens, 1);
    }
}

TEST_F(ScheduleScopeFixture, AnOpenSupersededByTheStoreEndsQuietly) {
    openSchedule();
    // The store opens while the schedule call is still unanswered, so the two events below arrive
    // for a load that is no longer current.
    env.store->open(storeContext, [] {});
    answerSchedule(makeCommands("event", 2));
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"started(schedule)", "cancelled", "started(store)"}));
    EXPECT_TRUE(durations.empty());
    // The late events must not open the schedule, and the store's own load has no answer yet.
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(finishedOpens, 1);
}
