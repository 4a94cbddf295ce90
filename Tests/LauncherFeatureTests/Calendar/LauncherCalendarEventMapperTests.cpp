/*
 * Checks the command that LauncherCalendarEventMapper builds from a calendar event, against a
 * fixed clock so that expected labels can be written as literals. The tests shape snapshots with
 * event(), pass them through mapped() and read the presentation, identity, search data and
 * execution of the result. The schedule and today collections get separate tables because they
 * word, tint and section their rows differently. The last test follows the action of the command,
 * which is the meeting link when the event has one and the calendar application otherwise.
 */
#include "LauncherFeature/Calendar/LauncherCalendarEventMapper.hpp"

#include "KestrovaneShared/Time/LocalCalendar.hpp"

#include <gtest/gtest.h>

#include <ctime>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

// 2024-03-19 09:30 in Berlin (08:30 UTC).
const WallTime eventMapperNow = std::chrono::system_clock::from_time_t(1710837000);

// Built once and shared by reference. The result of make is dereferenced directly, so the zone and
// locale must be ones it accepts.
const LocalCalendar& berlin() {
    static const auto calendar = *LocalCalendar::make("Europe/Berlin", "en_GB");
    return calendar;
}

// Leaves location, attendees, notes, link and the all-day flag at their defaults, so a test sets
// just the field whose effect it checks.
CalendarEventSnapshot event(WallTime start, WallTime end) {
    return {.id = "calendar:work#standup:1",
            .title = "Standup",
            .startDate = start,
            .endDate = end,
            .calendarTitle = "Work"};
}

// The two desktop ids differ so that a test can tell which application an action opens.
LauncherCommand mapped(const CalendarEventSnapshot& snapshot, LauncherCalendarCollection collection) {
    return LauncherCalendarEventMapper::command(snapshot, collection, eventMapperNow, berlin(),
                                                "org.gnome.Calendar.desktop", "firefox.desktop");
}

} // namespace

TEST(LauncherCalendarEventMapperTests, ScheduleRowsShowTimesPlacesTintsAndDays) {
    struct Case {
        std::string name;
        CalendarEventSnapshot event;
        std::string subtitle;
        std::string accessory;
        std::optional<CommandIconTint> tint;
        std::string section;
        std::int64_t priority;
    };
    // Tomorrow, midnight to its last second.
    auto allDay = event(eventMapperNow + 14h + 30min, eventMapperNow + 38h + 30min - 1s);
    allDay.isAllDay = true;
    auto blankLocation = event(eventMapperNow + 59min, eventMapperNow + 89min);
    blankLocation.location = "   ";
    blankLocation.attendeeEmails = {"a@e.org"};
    auto placed = event(eventMapperNow + 61min, eventMapperNow + 91min);
    placed.location = " Room 4 ";
    placed.attendeeEmails = {"a@e.org", "b@e.org", "c@e.org"};
    // The priority is the number of minutes until the start: the all-day event is 14 h 30 min
    // away, hence 870. A running event gets 0 and an ended one 1, so neither goes negative. An
    // event whose end equals the current time still counts as running. Orange covers 59 minutes
    // but not 61, and 61 minutes shortens to "in 1 hour". A blank location falls back to the
    // calendar title, while " Room 4 " is trimmed and replaces it.
    const std::vector<Case> cases = {
        {"in progress at its end", event(eventMapperNow - 30min, eventMapperNow), "09:00 - 09:30 - Work", "Now",
         CommandIconTint::green, "Today", 0},
        {"all day", allDay, "All day - Work", "All day", CommandIconTint::purple, "Tomorrow", 870},
        {"59 minutes away", blankLocation, "10:29 - 10:59 - Work - 1 attendee", "in 59 minutes",
         CommandIconTint::orange, "Today", 59},
        {"61 minutes away", placed, "10:31 - 11:01 - Room 4 - 3 attendees", "in 1 hour", CommandIconTint::gray, "Today",
         61},
        {"tomorrow", event(eventMapperNow + 24h, eventMapperNow + 25h), "09:30 - 10:30 - Work", "Tomorrow",
         CommandIconTint::gray, "Tomorrow", 1440},
        {"later", event(eventMapperNow + 72h, eventMapperNow + 73h), "09:30 - 10:30 - Work", "22 Mar",
         CommandIconTint::gray, "Friday, 22 Mar", 4320},
        {"ended", event(eventMapperNow - 20min, eventMapperNow - 5min), "09:10 - 09:25 - Work", "20 minutes ago",
         CommandIconTint::orange, "Today", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto command = mapped(c.event, LauncherCalendarCollection::schedule);
        EXPECT_EQ(command.presentation().subtitle, c.subtitle);
        EXPECT_EQ(command.presentation().accessory.text, c.accessory);
        EXPECT_EQ(command.presentation().accessory.tint, c.tint);
        EXPECT_EQ(command.identity().sectionTitle, c.section);
        EXPECT_EQ(command.search().priority(), c.priority);
    }
}

TEST(LauncherCalendarEventMapperTests, TodayRowsSayWhenTheyStartOrEnd) {
    struct Case {
        std::string name;
        CalendarEventSnapshot event;
        std::string subtitle;
        std::string systemImage;
    };
    // Runs from midnight today to 23:30, so at 09:30 it is in progress and takes the same symbol
    // as a timed event in progress.
    auto allDay = event(eventMapperNow - 9h - 30min, eventMapperNow + 14h);
    allDay.isAllDay = true;
    // Part minutes are dropped, so 25 min 30 s reads "25 minutes". The label of the ended event
    // counts from its start an hour ago, not from its end five minutes ago.
    const std::vector<Case> cases = {
        {"in progress", event(eventMapperNow - 10min, eventMapperNow + 20min), "In progress - ends in 20 minutes",
         "checkmark.circle"},
        {"upcoming", event(eventMapperNow + 25min + 30s, eventMapperNow + 1h), "Starts in 25 minutes", "calendar"},
        {"ended within the window", event(eventMapperNow - 1h, eventMapperNow - 5min), "Starts 1 hour ago", "calendar"},
        {"all day", allDay, "All day", "checkmark.circle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto command = mapped(c.event, LauncherCalendarCollection::today);
        EXPECT_EQ(command.presentation().subtitle, c.subtitle);
        EXPECT_EQ(command.presentation().icon.systemImage, c.systemImage);
        EXPECT_EQ(command.identity().sectionTitle, std::nullopt);
        EXPECT_EQ(command.presentation().accessory.tint, std::nullopt);
    }
}

TEST(LauncherCalendarEventMapperTests, ReturnJoinsTheMeetingOrOpensTheCalendar) {
    auto meeting = event(eventMapperNow + 2min, eventMapperNow + 30min);
    meeting.meetingURL = "https://meet.google.com/abc";
    meeting.attendeeEmails = {"a@e.org"};
    meeting.notes = "Agenda";
    const auto joined = mapped(meeting, LauncherCalendarCollection::today);
    EXPECT_EQ(
        joined.execution(),
        (LauncherCommandExecution{CommandAction{URLLaunch{"https://meet.google.com/abc", "firefox.desktop"}}, true}));
    EXPECT_EQ(joined.presentation().accessory.trailingSystemImage, "video.fill");
    EXPECT_EQ(joined.presentation().accessory.systemImage, "person.2");
    EXPECT_EQ(joined.presentation().accessory.text, "1");
    // The time range, calendar title, notes and attendee address follow the fixed words. The
    // meeting link is not searchable.
    EXPECT_EQ(joined.search().keywords(),
              (std::vector<std::string>{"calendar", "event", "09:32 - 10:00", "Work", "Agenda", "a@e.org"}));
    EXPECT_EQ(joined.calendar()->meetingURL, "https://meet.google.com/abc");

    const auto plain =
        mapped(event(eventMapperNow + 2min, eventMapperNow + 30min), LauncherCalendarCollection::schedule);
    EXPECT_EQ(plain.execution(),
              (LauncherCommandExecution{CommandAction{URLLaunch{"ical://", "org.gnome.Calendar.desktop"}}, true}));
    EXPECT_EQ(plain.presentation().accessory.trailingSystemImage, std::nullopt);
    // The schedule collection puts two more words in front. This event has no notes, yet an empty
    // keyword still holds their place at the end.
    EXPECT_EQ(plain.search().keywords(),
              (std::vector<std::string>{"my schedule", "schedule", "calendar", "event", "09:32 - 10:00", "Work", ""}));
}
