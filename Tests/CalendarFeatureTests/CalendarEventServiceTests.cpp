/*
 * Checks how the calendar service turns a request for today or the coming days into a worker
 * query, and when it answers with nothing instead. A request first asks the worker for access,
 * then for events, with answers passing through the main executor. The fake worker holds each call
 * until answerAll() releases it, so a test must call that before looking at queries or results.
 * Preferences and worker are shared by the services a test creates.
 */
#include "CalendarFeature/CalendarEventService.hpp"

#include "CalendarTestSupport.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace test;
using namespace std::chrono_literals;

// A worker that records each query and answers it when the test says so.
class RecordingWorker final : public CalendarEventWorking {
public:
    struct Query {
        Time from;
        Time to;
        std::int64_t limit;
        CalendarCommandStyle style;
    };

    bool access = true;
    std::vector<Query> queries;
    // Replies waiting to run. Each owns its completion, which can be called once.
    std::vector<OnceCallable<void()>> pending;

    void events(Time from, Time to, Time, std::int64_t limit, CalendarCommandStyle style, CalendarQueryConfiguration,
                OnceCallable<void(std::vector<CalendarEventSnapshot>)> completion) override {
        queries.push_back({from, to, limit, style});
        // Replies with one fixed event whatever the range or limit, so a delivered count of 1
        // shows that the answer came through and says nothing about filtering.
        pending.push_back([completion = std::move(completion)]() mutable {
            completion({CalendarEventSnapshot{.id = "e", .title = "E"}});
        });
    }
    void availableCalendars(OnceCallable<void(std::vector<CalendarInfo>)> completion) override {
        pending.push_back([completion = std::move(completion)]() mutable { completion({CalendarInfo{.id = "A"}}); });
    }
    void requestAccessIfNeeded(OnceCallable<void(bool)> completion) override {
        // Reads access when the reply runs, not when the request arrives, so a test may still
        // change it before answerAll().
        pending.push_back([this, completion = std::move(completion)]() mutable { completion(access); });
    }

    // Answers every pending call, then what those answers asked for.
    void answerAll(ManualExecutor& main) {
        while (!pending.empty()) {
            // Takes the batch out first, so a call that queues another one cannot disturb the loop
            // over the vector. Clearing afterwards gives the moved-from vector a known empty
            // state.
            auto calls = std::move(pending);
            pending.clear();
            for (auto& call : calls) {
                call();
            }
            // Runs the main executor between batches: a granted access reply leads to the event
            // query there, which the next turn of the loop then answers.
            main.runUntilIdle();
        }
    }
};

class CalendarEventServiceTests : public ::testing::Test {
protected:
    CalendarEventService service(CalendarPreferences preferences = {}) {
        // The load callback reads this member each time it is called, so a second call to
        // service() also changes what an earlier service loads.
        preferences_ = preferences;
        return CalendarEventService({.load = [this] { return preferences_; }, .save = {}}, worker_, main_,
                                    [] { return *LocalCalendar::make("Europe/Berlin", "en_US_POSIX"); });
    }

    FakeClock clock_;
    // Must stay below clock_, since members are built in declaration order and the executor takes
    // the clock.
    ManualExecutor main_{clock_};
    std::shared_ptr<RecordingWorker> worker_ = std::make_shared<RecordingWorker>();
    CalendarPreferences preferences_;
};

} // namespace

TEST_F(CalendarEventServiceTests, TodayCoversTheLocalDayUpToEightEvents) {
    auto calendarService = service();
    std::optional<std::size_t> delivered;
    calendarService.todayEvents(utc(2024, 3, 19, 9, 30), [&](auto events) { delivered = events.size(); });
    worker_->answerAll(main_);
    ASSERT_EQ(worker_->queries.size(), 1u);
    // Berlin is at UTC+1 on this date, so local midnight is 23:00 UTC the day before. The range
    // ends on the last second of the local day, not on the next midnight.
    EXPECT_EQ(isoUTC(worker_->queries[0].from), "2024-03-18T23:00:00Z");
    EXPECT_EQ(isoUTC(worker_->queries[0].to), "2024-03-19T22:59:59Z");
    EXPECT_EQ(worker_->queries[0].limit, 8);
    EXPECT_EQ(worker_->queries[0].style, CalendarCommandStyle::today);
    EXPECT_EQ(delivered, 1u);
}

TEST_F(CalendarEventServiceTests, UpcomingCoversAtLeastOneDay) {
    auto calendarService = service();
    struct Case {
        std::int64_t days;
        std::string to;
    };
    // Summer time starts on 31 March in Berlin: three days end at 22:00 UTC.
    const std::vector<Case> cases = {
        {0, "2024-03-30T23:00:00Z"}, {-4, "2024-03-30T23:00:00Z"}, {3, "2024-04-01T22:00:00Z"}};
    // Counts of 0 and -4 are raised to one day, which ends at local midnight on 31 March, 23:00
    // UTC on the 30th. Unlike today's range, this one ends on midnight itself.
    for (const auto& c : cases) {
        // Keeps the size check and index 0 about the current case, as the worker is shared by the
        // loop.
        worker_->queries.clear();
        calendarService.upcomingEvents(utc(2024, 3, 30, 12), c.days, 5, [](auto) {});
        worker_->answerAll(main_);
        ASSERT_EQ(worker_->queries.size(), 1u);
        EXPECT_EQ(isoUTC(worker_->queries[0].to), c.to) << c.days;
        EXPECT_EQ(worker_->queries[0].limit, 5);
        EXPECT_EQ(worker_->queries[0].style, CalendarCommandStyle::schedule);
    }
}

TEST_F(CalendarEventServiceTests, SwitchedOffOrRefusedGivesEmptyLists) {
    std::vector<std::size_t> delivered;
    auto switchedOff = service({.isEnabled = false});
    // Asked before the next service() call, which puts the enabled default back into the shared
    // preferences.
    switchedOff.todayEvents(utc(2024, 3, 19), [&](auto events) { delivered.push_back(events.size()); });
    worker_->access = false;
    auto refused = service();
    refused.upcomingEvents(utc(2024, 3, 19), 7, 50, [&](auto events) { delivered.push_back(events.size()); });
    worker_->answerAll(main_);
    EXPECT_EQ(delivered, (std::vector<std::size_t>{0, 0}));
    // Neither path reaches the event query: both callers still get a reply, but an empty one.
    EXPECT_TRUE(worker_->queries.empty());

    std::optional<bool> access;
    std::size_t calendars = 0;
    refused.requestAccess([&](bool granted) { access = granted; });
    refused.availableCalendars([&](auto found) { calendars = found.size(); });
    // Tests that the optional is still unset, so nothing was answered on the spot. The check after
    // answerAll() is for a delivered value of false.
    EXPECT_FALSE(access);
    worker_->answerAll(main_);
    EXPECT_EQ(access, false);
    // The calendar list still arrives although access was refused.
    EXPECT_EQ(calendars, 1u);
}

} // namespace kestrovane
