/*
 * Tests how the calendar worker selects, orders and converts events from a source. Most tests call
 * its static functions with a fixed current time and an in-memory source, so results do not depend
 * on the real clock. The source does a rough overlap search; the worker then drops ended events,
 * applies the all-day rule, sorts and cuts to the limit. The last test builds a worker object and
 * drives its queue by hand.
 */
#include "CalendarFeature/CalendarEventWorker.hpp"

#include "CalendarTestSupport.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace test;
using namespace std::chrono_literals;

const Time now = utc(2024, 3, 19, 10);

// The item ID joins calendar and title, so events in one test need different titles to keep their
// IDs apart.
CalendarSourceEvent event(std::string title, Time start, Time end, bool isAllDay = false, std::string calendar = "A") {
    return {.itemID = calendar + "#" + title,
            .title = title,
            .startDate = start,
            .endDate = end,
            .isAllDay = isAllDay,
            .calendarTitle = calendar};
}

std::vector<std::string> titles(const std::vector<CalendarEventSnapshot>& snapshots) {
    std::vector<std::string> found;
    for (const auto& snapshot : snapshots) {
        found.push_back(snapshot.title);
    }
    return found;
}

// Both calendars are always present, whichever ones the events name, so searches can be checked
// for "A" and "B".
InMemoryCalendarSource sourceWith(std::vector<CalendarSourceEvent> events) {
    InMemoryCalendarSource source;
    source.storedCalendars = {{.id = "A", .title = "A"}, {.id = "B", .title = "b"}};
    source.storedEvents = std::move(events);
    return source;
}

} // namespace

TEST(CalendarEventWorkerTests, EndedEventsStayForTheWindowInTodaysListOnly) {
    auto source =
        sourceWith({event("ended 5 min ago", now - 1h, now - 5min), event("ended 11 min ago", now - 1h, now - 11min),
                    event("ends at the cutoff", now - 1h, now - 10min), event("later", now + 1h, now + 2h)});
    struct Case {
        CalendarCommandStyle style;
        std::int64_t window;
        std::vector<std::string> titles;
    };
    // With a window of 10 the cutoff is 10 minutes before now, and an event ending exactly then
    // stays while one that ended 11 minutes ago goes. The schedule style ignores the window, and a
    // window of 0 keeps none of these ended events.
    const std::vector<Case> cases = {
        {CalendarCommandStyle::today, 10, {"ended 5 min ago", "ends at the cutoff", "later"}},
        {CalendarCommandStyle::schedule, 10, {"later"}},
        {CalendarCommandStyle::today, 0, {"later"}},
    };
    for (const auto& c : cases) {
        // The range reaches a day either way, so the source returns all four events and any that
        // are absent were dropped by the worker.
        const auto found = CalendarEventWorker::events(source, now - 24h, now + 24h, now, 8, c.style,
                                                       {.visibilityWindowMinutes = c.window});
        EXPECT_EQ(titles(found), c.titles) << c.window;
    }
}

TEST(CalendarEventWorkerTests, SortsStablyByStartAndCutsToTheLimit) {
    std::vector<CalendarSourceEvent> events;
    // Stored latest first, so the expected order can come only from sorting.
    for (int index = 9; index >= 0; --index) {
        events.push_back(event("e" + std::to_string(index), now + std::chrono::minutes(index), now + 3h));
    }
    // Starts together with "e1" but is stored after it, so a stable sort must place it directly
    // behind.
    events.push_back(event("same start, stored later", now + 1min, now + 3h));
    auto source = sourceWith(events);
    // Eleven events are cut to eight after sorting, which loses e7, e8 and e9. Cutting first would
    // keep e9 down to e2 instead.
    EXPECT_EQ(titles(CalendarEventWorker::events(source, now, now + 24h, now, 8, CalendarCommandStyle::today, {})),
              (std::vector<std::string>{"e0", "e1", "same start, stored later", "e2", "e3", "e4", "e5", "e6"}));
    EXPECT_TRUE(CalendarEventWorker::events(source, now, now + 24h, now, 0, CalendarCommandStyle::today, {}).empty());
    // A negative limit gives an empty list, as zero does; converted to an unsigned size it would
    // become a huge one.
    EXPECT_TRUE(CalendarEventWorker::events(source, now, now + 24h, now, -1, CalendarCommandStyle::today, {}).empty());
}

TEST(CalendarEventWorkerTests, AppliesTheAllDayRuleAndSearchesOnlyEnabledCalendars) {
    auto source = sourceWith({event("all day", utc(2024, 3, 19), utc(2024, 3, 19, 23, 59, 59), true),
                              event("timed", now + 1h, now + 2h, false, "B")});
    struct Case {
        CalendarPreferences preferences;
        std::vector<std::string> searched;
        std::vector<std::string> titles;
    };
    // No enabled IDs means that all calendars are searched. An ID that matches no calendar is
    // different: it leaves nothing to search and does not fall back to all of them.
    const std::vector<Case> cases = {
        {{}, {"A", "B"}, {"all day", "timed"}},
        {{.showAllDayEvents = false}, {"A", "B"}, {"timed"}},
        {{.enabledCalendarIDs = {"B"}}, {"B"}, {"all day", "timed"}},
        {{.enabledCalendarIDs = {"gone"}}, {}, {"all day", "timed"}},
    };
    for (const auto& c : cases) {
        source.searchedCalendarIDs.clear();
        const auto found = CalendarEventWorker::events(source, utc(2024, 3, 19), utc(2024, 3, 20), now, 8,
                                                       CalendarCommandStyle::today, c.preferences);
        // Expects exactly one search per call. For the unknown ID that is one search with an empty
        // list, not the absence of a search.
        EXPECT_EQ(source.searchedCalendarIDs, std::vector<std::vector<std::string>>{c.searched});
        // The in-memory store ignores the calendars it is given, so only the search itself is checked.
        if (c.searched.size() == 2) {
            EXPECT_EQ(titles(found), c.titles);
        }
    }
}

TEST(CalendarEventWorkerTests, MeetingLinkPrefersTheEventsOwnLinkThenLocationThenNotes) {
    struct Case {
        std::optional<std::string> url;
        std::optional<std::string> location;
        std::optional<std::string> notes;
        std::optional<std::string> meeting;
    };
    // A link counts only if it is a meeting link, so the ordinary page in the first case is passed
    // over and the one in the notes is used, without the full stop that ends the sentence. The
    // next two cases hold two meeting links each and fix the order of preference.
    const std::vector<Case> cases = {
        {"https://e.org/page", std::nullopt, "Join https://meet.google.com/x.", "https://meet.google.com/x"},
        {std::nullopt, "https://zoom.us/j/1", "https://meet.google.com/x", "https://zoom.us/j/1"},
        {"https://teams.microsoft.com/l/1", "https://zoom.us/j/1", std::nullopt, "https://teams.microsoft.com/l/1"},
        {std::nullopt, "Room 4", "no links", std::nullopt},
    };
    for (const auto& c : cases) {
        auto withLinks = event("x", now, now);
        withLinks.url = c.url;
        withLinks.location = c.location;
        withLinks.notes = c.notes;
        EXPECT_EQ(CalendarEventWorker::snapshot(withLinks).meetingURL, c.meeting);
    }
}

TEST(CalendarEventWorkerTests, RunsOnItsOwnQueueAndSortsCalendarsByTitle) {
    auto source = std::make_shared<InMemoryCalendarSource>(sourceWith({event("timed", now + 1h, now + 2h)}));
    // Puts "c" in front, so the stored order is c, A, b and the sorted result must differ from it.
    source->storedCalendars.insert(source->storedCalendars.begin(), {.id = "C", .title = "c"});
    ManualWorkerPool pool;
    CalendarEventWorker worker(source, pool);
    std::vector<std::string> calendarTitles;
    std::optional<bool> access;
    worker.availableCalendars([&](std::vector<CalendarInfo> calendars) {
        for (const auto& calendar : calendars) {
            calendarTitles.push_back(calendar.title);
        }
    });
    worker.requestAccessIfNeeded([&](bool granted) { access = granted; });
    // Still empty because the request is only queued; the callbacks run inside runAll(), while the
    // captured locals are alive.
    EXPECT_TRUE(calendarTitles.empty());
    pool.runAll();
    EXPECT_EQ(calendarTitles, (std::vector<std::string>{"A", "b", "c"}));
    EXPECT_EQ(access, true);
}

} // namespace kestrovane
