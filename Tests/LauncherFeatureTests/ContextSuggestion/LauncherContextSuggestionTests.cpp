/*
 * Checks how a list of calendar commands becomes the schedule's event count and one-line summary,
 * and how commands are sorted by start. Times are built as local wall times and converted to UTC,
 * and the clock is set by hand, so the same expected texts can be checked in a zone east of UTC
 * and in one west of it. Further tests cover cut lists, one instant read in two zones, and a clock
 * that moves under an existing schedule object.
 */
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/ContextSuggestion/LauncherContextSuggestion.hpp"
#include "Support/ManualExecutor.hpp"

#include "CalendarCommands.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono;

namespace {

struct Zone {
    const char* id;
    // Added to UTC to get local time, so zones west of Greenwich are negative. A fixed value is
    // enough because the tests stay within one month.
    hours utcOffset; // in December
};

const Zone zones[] = {{"Europe/Oslo", hours(1)}, {"America/New_York", hours(-5)}};

// A wall time on a day of December 2026 in a zone.
WallTime local(const Zone& zone, unsigned day, hours hour, minutes minute = {}) {
    // Local time minus the offset is UTC: noon is 11:00 UTC in Oslo (12 - 1) and 17:00 UTC in New
    // York (12 + 5).
    return time_point_cast<WallTime::duration>(sys_days(2026y / December / day) + hour + minute - zone.utcOffset);
}

// The result follows later changes to the clock passed in, so that clock has to outlive it.
LauncherContextSuggestion suggestion(const Zone& zone, const FakeClock& clock) {
    auto calendar = LocalCalendar::make(zone.id, "en_GB");
    // An ASSERT macro returns without a value, so it cannot be used in a function that returns
    // one.
    EXPECT_TRUE(calendar) << zone.id;
    return {std::move(*calendar), clock};
}

std::vector<std::string> titles(const std::vector<LauncherCommand>& commands) {
    std::vector<std::string> result;
    for (const auto& command : commands) {
        result.push_back(command.presentation().title);
    }
    return result;
}

} // namespace

// Now is noon on Monday 14 December in each zone.
TEST(LauncherContextSuggestionTests, CountAndSummaryOfTheScheduleInEachZone) {
    for (const auto& zone : zones) {
        // Binds the zone of this round, so the table below reads in local times and its expected
        // texts hold for both zones.
        const auto at = [&zone](unsigned day, hours hour, minutes minute = {}) {
            return local(zone, day, hour, minute);
        };
        struct Case {
            const char* name;
            std::vector<LauncherCommand> commands;
            std::string count;
            std::string summary;
        };
        // The count takes events that start today and are not over. An event is over once its end
        // has passed, or its start if it has no end; an end equal to now still counts, as "Sync"
        // until 12:00 shows. "Conference" began yesterday, so it is left out of the count but
        // still leads the summary. An event in progress beats a later one whatever the input
        // order. Day wording depends on the local date: none for today, "tomorrow", then a date
        // such as "Wed 16 Dec".
        const std::vector<Case> cases = {
            {"empty list", {}, "No more events today", "Next two weeks are clear"},
            {"ended today, one tomorrow",
             {calendarCommand("Gone", at(14, 11h), at(14, 11h, 59min)), calendarCommand("Standup", at(15, 9h, 5min))},
             "No more events today",
             "Next tomorrow: Standup - 09:05"},
            // Its row reads "Now": the summary says so, and when it ends.
            {"in progress",
             {calendarCommand("Review", at(14, 11h, 30min), at(14, 12h, 30min))},
             "Today - 1 event",
             "Now: Review - until 12:30"},
            {"in progress before a later one",
             {calendarCommand("Later", at(14, 15h)), calendarCommand("Review", at(14, 11h, 30min), at(14, 13h))},
             "Today - 2 events",
             "Now: Review - until 13:00"},
            {"in progress until another day",
             {calendarCommand("Conference", at(13, 9h), at(16, 17h))},
             "No more events today",
             "Now: Conference - until Wed 16 Dec"},
            {"ending this minute is still in progress",
             {calendarCommand("Sync", at(14, 11h), at(14, 12h))},
             "Today - 1 event",
             "Now: Sync - until 12:00"},
            {"started without an end",
             {calendarCommand("Call", at(14, 11h))},
             "No more events today",
             "Next two weeks are clear"},
            {"ties keep input order",
             {calendarCommand("A", at(14, 15h)), calendarCommand("B", at(14, 15h))},
             "Today - 2 events",
             "Next: A - 15:00"},
            {"no metadata never counts",
             {calendarCommand("Loose", at(14, 15h), std::nullopt, false)},
             "No more events today",
             "Next two weeks are clear"},
            {"only an end date: last resort",
             {calendarCommand("Deadline", std::nullopt, at(14, 18h))},
             "No more events today",
             "Next: Deadline"},
            {"only an end date sorts after dated events",
             {calendarCommand("Deadline", std::nullopt, at(14, 18h)), calendarCommand("Sync", at(16, 8h))},
             "No more events today",
             "Next Wed 16 Dec: Sync - 08:00"},
            {"three today",
             {calendarCommand("One", at(14, 13h)), calendarCommand("Two", at(14, 14h)),
              calendarCommand("Three", at(14, 23h, 59min))},
             "Today - 3 events",
             "Next: One - 13:00"},
            {"ten past midnight tomorrow",
             {calendarCommand("Early", at(15, 0h, 10min))},
             "No more events today",
             "Next tomorrow: Early - 00:10"},
            {"two days ahead",
             {calendarCommand("Trip", at(16, 9h))},
             "No more events today",
             "Next Wed 16 Dec: Trip - 09:00"},
        };
        // Set before any text is asked for, since "today", "tomorrow" and "Now" are all judged
        // against this noon.
        FakeClock clock;
        clock.setWallTime(at(14, 12h));
        const auto schedule = suggestion(zone, clock);
        for (const auto& c : cases) {
            // The zone and the case name go into the message because each row runs once per zone.
            EXPECT_EQ(schedule.eventCountText(c.commands), c.count) << zone.id << ": " << c.name;
            EXPECT_EQ(schedule.scheduleSummary(c.commands), c.summary) << zone.id << ": " << c.name;
        }
    }
}

// The schedule lists a limited number of events: a list cut inside today holds
// only some of today's, and the count says so.
TEST(LauncherContextSuggestionTests, ACutListCountsTodayAsAtLeastWhatItHolds) {
    const auto& zone = zones[0];
    FakeClock clock;
    clock.setWallTime(local(zone, 14, 12h));
    const auto schedule = suggestion(zone, clock);
    const std::vector<LauncherCommand> allToday = {calendarCommand("One", local(zone, 14, 13h)),
                                                   calendarCommand("Two", local(zone, 14, 14h)),
                                                   calendarCommand("Three", local(zone, 14, 15h))};
    // Its last event falls on the 15th. In a list ordered by start, whatever was cut off comes
    // after that, so all of today's events are present and the count needs no "+".
    const std::vector<LauncherCommand> endingTomorrow = {calendarCommand("One", local(zone, 14, 13h)),
                                                         calendarCommand("Two", local(zone, 15, 9h))};
    const std::vector<LauncherCommand> oneToday = {calendarCommand("One", local(zone, 14, 13h))};
    struct Case {
        const char* name;
        // A reference, so the vectors above must live as long as the table.
        const std::vector<LauncherCommand>& commands;
        bool isListCut;
        std::string count;
    };
    // With a cut list, the "+" appears when the last event held is still today. One event then
    // reads "1+ events" in the plural, because there may be more.
    const std::vector<Case> cases = {
        {"whole list", allToday, false, "Today - 3 events"},
        {"cut inside today", allToday, true, "Today - 3+ events"},
        {"cut on a later day: today is whole", endingTomorrow, true, "Today - 1 event"},
        {"one listed, cut today", oneToday, true, "Today - 1+ events"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(schedule.eventCountText(c.commands, c.isListCut), c.count) << c.name;
    }
}

TEST(LauncherContextSuggestionTests, TheZoneDecidesTodayAndTomorrow) {
    FakeClock clock;
    // Noon UTC on the 14th is 13:00 in Oslo and 07:00 in New York, so both zones agree on today's
    // date.
    clock.setWallTime(WallTime(sys_days(2026y / December / 14)) + 12h);
    // 03:00 UTC on the 15th is 04:00 on the 15th in Oslo but 22:00 on the 14th in New York, so one
    // instant is tomorrow in the first zone and today in the second.
    const std::vector<LauncherCommand> lateTonight = {
        calendarCommand("Launch", WallTime(sys_days(2026y / December / 15)) + 3h)};
    EXPECT_EQ(suggestion(zones[0], clock).scheduleSummary(lateTonight), "Next tomorrow: Launch - 04:00");
    EXPECT_EQ(suggestion(zones[1], clock).scheduleSummary(lateTonight), "Next: Launch - 22:00");
    EXPECT_EQ(suggestion(zones[1], clock).eventCountText(lateTonight), "Today - 1 event");
}

TEST(LauncherContextSuggestionTests, TextsFollowTheClock) {
    const auto& zone = zones[0];
    FakeClock clock;
    clock.setWallTime(local(zone, 14, 9h));
    // Made once and kept while the clock moves, which shows that the time is read on each call
    // rather than stored at construction.
    const auto schedule = suggestion(zone, clock);
    const std::vector<LauncherCommand> commands = {calendarCommand("Standup", local(zone, 14, 9h, 30min))};
    EXPECT_EQ(schedule.eventCountText(commands), "Today - 1 event");
    // Moving the clock back a day turns the same event into tomorrow's.
    clock.setWallTime(local(zone, 13, 9h));
    EXPECT_EQ(schedule.scheduleSummary(commands), "Next tomorrow: Standup - 09:30");
    clock.setWallTime(local(zone, 14, 10h));
    EXPECT_EQ(schedule.eventCountText(commands), "No more events today");
    // At 10:00 the 09:30 start has passed and there is no end to keep the event in progress, so it
    // is no longer a next event.
    EXPECT_EQ(schedule.nextEvent(commands), std::nullopt);
}

TEST(LauncherContextSuggestionTests, SortByStartIsStableWithMissingStartsLast) {
    const auto noon = WallTime(sys_days(2026y / December / 14)) + 12h;
    // Equal starts and missing starts both sit in a known input order, so an unstable sort could
    // show up in either group.
    std::vector<LauncherCommand> commands = {
        calendarCommand("undated", std::nullopt, std::nullopt, false),
        calendarCommand("late", noon + 1h),
        calendarCommand("endOnly", std::nullopt, noon),
        calendarCommand("early-a", noon),
        calendarCommand("early-b", noon),
    };
    LauncherContextSuggestion::sortByStart(commands);
    // "undated" has no metadata and "endOnly" has metadata without a start, yet they rank as
    // equals and keep their input order. The noon end of "endOnly" is not used in place of a
    // start.
    EXPECT_EQ(titles(commands), (std::vector<std::string>{"early-a", "early-b", "late", "undated", "endOnly"}));
}
