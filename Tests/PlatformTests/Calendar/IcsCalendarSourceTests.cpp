/*
 * Tests how IcsCalendarSource turns a folder of .ics files into calendars and events. The fixture
 * class reads the shared sample folder with the zone fixed to UTC, while tests of damaged or
 * unusual files write their own into a temporary folder and use a separate source. A test first
 * asks for the calendars and hands them back to events with a time range. Problems with a file are
 * expected on its calendar as readProblem, next to whatever events could still be read.
 */
#include "Platform/Calendar/IcsCalendarSource.hpp"

#include "CalendarFeature/CalendarEventWorker.hpp"
#include "CalendarFeatureTests/CalendarTestSupport.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrovane {
namespace {

using namespace test;

const std::filesystem::path fixtures = std::filesystem::path(KESTROVANE_FIXTURES_DIR) / "Calendars";

// Members are built in the order they are declared, so the zone is in force before the source
// exists and is restored only after the source is gone.
class IcsCalendarSourceTests : public ::testing::Test {
protected:
    ScopedEnvironment zone_{"TZ", "UTC"};
    IcsCalendarSource source_{fixtures};
};

} // namespace

TEST_F(IcsCalendarSourceTests, ReadsOneCalendarPerFileWithTitleAndColour) {
    const auto calendars = source_.calendars();
    ASSERT_EQ(calendars.size(), 2u);
    // The id is the file's URL, and event ids start with it. The calendars are expected in file
    // name order, personal before work.
    EXPECT_EQ(calendars[0].id, "file://" + fixtures.string() + "/personal.ics");
    // This title equals the file name without its extension, while the one for work.ics differs
    // from its file name by a capital letter.
    EXPECT_EQ(calendars[0].title, "personal");
    EXPECT_EQ(calendars[0].sourceTitle, "On This Computer");
    // Compared with a tolerance, since the colour part is a computed fraction.
    EXPECT_NEAR(calendars[0].color.green, 224.0 / 255, 1e-9);
    EXPECT_EQ(calendars[1].title, "Work");
    EXPECT_EQ(calendars[1].color, (ColorComponents{1, 128.0 / 255, 0, 1}));
    EXPECT_TRUE(source_.isAvailable());
    // A folder that does not exist makes the source unavailable; it is not treated as an empty
    // store.
    EXPECT_FALSE(IcsCalendarSource(fixtures / "missing").isAvailable());
}

TEST_F(IcsCalendarSourceTests, ExpandsRecurrencesZonesAndAllDayEventsInTheRange) {
    std::vector<std::string> found;
    for (const auto& event : source_.events(utc(2024, 3, 18), utc(2024, 4, 15), source_.calendars())) {
        found.push_back(event.title.value_or("(none)") + " " + isoUTC(event.startDate) + " - " + isoUTC(event.endDate));
    }
    // Berlin is one hour ahead of UTC on 18 March and two on 8 April, so 09:30 there is 08:30Z and
    // then 07:30Z. An expansion that added whole weeks in UTC would get the April instance wrong.
    const std::vector<std::string> expected = {
        "Gym 2024-03-19T02:00:00Z - 2024-03-19T03:00:00Z",
        "Lunch 2024-03-19T12:00:00Z - 2024-03-19T13:00:00Z",
        // Weekly across the change to summer time on 31 March: 09:30 in Berlin throughout.
        "Standup 2024-03-18T08:30:00Z - 2024-03-18T09:00:00Z",
        "Standup 2024-04-08T07:30:00Z - 2024-04-08T08:00:00Z",
        "Standup (moved) 2024-04-01T09:00:00Z - 2024-04-01T09:30:00Z",
        "Holiday 2024-03-20T00:00:00Z - 2024-03-20T23:59:59Z",
        "(none) 2024-03-19T14:00:00Z - 2024-03-19T15:00:00Z",
    };
    // The list is compared unsorted, so the order in which the source returns events is part of
    // what is checked; it is not order of start time.
    EXPECT_EQ(found, expected);
}

TEST_F(IcsCalendarSourceTests, ReadsOnlyTheAskedCalendarsAndRange) {
    auto work = source_.calendars();
    // Personal comes first in the list, so removing it leaves Work.
    work.erase(work.begin());
    std::vector<std::string> titles;
    // The range ends at noon on 20 March, yet Holiday lasts until 23:59:59 that day: an event is
    // read when it overlaps the range and need not lie inside it. Holiday also comes before an
    // event that starts earlier.
    for (const auto& event : source_.events(utc(2024, 3, 19, 13), utc(2024, 3, 20, 12), work)) {
        titles.push_back(event.title.value_or("(none)"));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Holiday", "(none)"}));
}

// A far end still reads as lasting; a day long before the clock's range stays there.
TEST_F(IcsCalendarSourceTests, TimesPastTheClocksRangeStopAtItsEnds) {
    const TemporaryDirectory folder;
    // A signed 64-bit count of nanoseconds from 1970 ends in 2262 and begins in 1677, so the year
    // 4048 and the year 1013 both lie outside it. Without a stop at the ends, 4048 would wrap
    // round to about 1709, and the event would seem to end before it starts.
    std::ofstream(folder.path() / "far.ics") << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                                "BEGIN:VEVENT\r\nUID:far\r\nSUMMARY:Far\r\n"
                                                "DTSTART:20240320T090000Z\r\nDTEND:40480101T000000Z\r\nEND:VEVENT\r\n"
                                                "BEGIN:VEVENT\r\nUID:old\r\nSUMMARY:Old\r\n"
                                                "DTSTART;VALUE=DATE:10130609\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    IcsCalendarSource source(folder.path());
    // The range is a single day more than two years after Far begins, so the event is found only
    // if its end still lies in the future. Old must not turn up here through a wrapped date.
    const auto events = source.events(utc(2026, 12, 17), utc(2026, 12, 18), source.calendars());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].title, "Far");
    EXPECT_EQ(events[0].startDate, utc(2024, 3, 20, 9));
    // The exact last instant is left open; the end only has to be close to the clock's limit.
    EXPECT_GT(events[0].endDate, utc(2261, 1, 1));
}

TEST_F(IcsCalendarSourceTests, SnapshotsCarryMeetingLinksAndAttendees) {
    // The range starts at 13:30, after Lunch has ended, and leaves one event, the one without a
    // title.
    const auto events = source_.events(utc(2024, 3, 19, 13, 30), utc(2024, 3, 19, 16), source_.calendars());
    ASSERT_EQ(events.size(), 1u);
    const auto snapshot = CalendarEventWorker::snapshot(events.front());
    // The id joins the item id and the start in seconds since 1970: 1710856800 is 14:00 UTC on 19
    // March 2024. With the start included, instances of one recurring event get different ids.
    EXPECT_EQ(snapshot.id, "calendar:file://" + fixtures.string() + "/work.ics#review:1710856800");
    // The event has no title of its own, so the snapshot supplies this one.
    EXPECT_EQ(snapshot.title, "Calendar Event");
    EXPECT_EQ(snapshot.meetingURL, "zoommtg://zoom.us/join?confno=1");
    EXPECT_EQ(snapshot.attendeeEmails, (std::vector<std::string>{"j\u00f6rg@e.org", "b@e.org"}));
    EXPECT_EQ(snapshot.calendarTitle, "Work");
}

// An event left open loses itself alone: the calendar keeps its other events and says
// which file was not read in full; a file with nothing of a calendar in it is listed
// with the reason alone.
TEST_F(IcsCalendarSourceTests, AFileWithAnUnclosedEventKeepsTheEventsThatParseAndSaysWhichFile) {
    const TemporaryDirectory folder;
    // Event b is followed by another BEGIN:VEVENT before any END:VEVENT. The reader has to give up
    // b at that point and start afresh with c, or c would be lost as well.
    std::ofstream(folder.path() / "work.ics") << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Work\r\n"
                                                 "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Kept\r\n"
                                                 "DTSTART:20240320T090000Z\r\nDTEND:20240320T100000Z\r\nEND:VEVENT\r\n"
                                                 "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:Cut off\r\n"
                                                 "DTSTART:20240320T110000Z\r\n"
                                                 "BEGIN:VEVENT\r\nUID:c\r\nSUMMARY:Also kept\r\n"
                                                 "DTSTART:20240320T120000Z\r\nDTEND:20240320T130000Z\r\nEND:VEVENT\r\n"
                                                 "END:VCALENDAR\r\n";
    std::ofstream(folder.path() / "notes.ics") << "just some notes\n";
    IcsCalendarSource source(folder.path());

    const auto calendars = source.calendars();
    // The file without calendar data still counts as a calendar, so its problem has somewhere to
    // be shown.
    ASSERT_EQ(calendars.size(), 2u);
    EXPECT_EQ(calendars[0].title, "notes");
    EXPECT_EQ(calendars[0].readProblem, "“notes.ics” could not be read: it is not an iCalendar file.");
    EXPECT_EQ(calendars[1].title, "Work");
    EXPECT_EQ(calendars[1].readProblem,
              "“work.ics” could not be read in full: an event has no END:VEVENT; the other events show.");
    std::vector<std::string> titles;
    // Both calendars are passed on, including the unreadable one, which must add no events and
    // cause no failure.
    for (const auto& event : source.events(utc(2024, 3, 20), utc(2024, 3, 21), calendars)) {
        titles.push_back(event.title.value_or("(none)"));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Kept", "Also kept"}));
    // The intact sample file shows that a clean read leaves the problem unset.
    EXPECT_EQ(source_.calendars()[1].readProblem, std::nullopt);
}

// A file too large to read is named with why and what to do, not just as unread.
TEST_F(IcsCalendarSourceTests, AFileTooLargeToReadSaysItsSizeAndTheLimit) {
    const TemporaryDirectory folder;
    const auto huge = folder.path() / "huge20.ics";
    std::ofstream(huge) << "BEGIN:VCALENDAR\r\n";
    // The text written above is a valid beginning, so it is the length, not the content, that has
    // the file refused.
    std::filesystem::resize_file(huge, 20'000'000);
    IcsCalendarSource source(folder.path());

    const auto calendars = source.calendars();
    ASSERT_EQ(calendars.size(), 1u);
    // The calendar name inside the file is out of reach, so the title comes from the file name.
    EXPECT_EQ(calendars[0].title, "huge20");
    EXPECT_EQ(calendars[0].readProblem,
              "“huge20.ics” could not be read: it is 19.1 MiB, more than the 16 MiB a calendar file may hold. Split "
              "it into smaller files, or remove old events from it.");
    // Asking an unreadable calendar for events gives an empty list and does not throw.
    EXPECT_TRUE(source.events(utc(2024, 3, 20), utc(2024, 3, 21), calendars).empty());
}

// An end written before the start (or a duration below nothing) ends the event as it
// starts, as RFC 5545 wants a later end: it neither reads "12:57 - 11:57" nor drops
// out of a range it starts in.
TEST_F(IcsCalendarSourceTests, AnEventThatEndsBeforeItStartsEndsAsItStarts) {
    const TemporaryDirectory folder;
    std::ofstream(folder.path() / "odd.ics") << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                                "BEGIN:VEVENT\r\nUID:backwards\r\nSUMMARY:Backwards\r\n"
                                                "DTSTART:20240320T125700Z\r\nDTEND:20240320T115700Z\r\nEND:VEVENT\r\n"
                                                "BEGIN:VEVENT\r\nUID:negative\r\nSUMMARY:Negative\r\n"
                                                "DTSTART:20240320T130000Z\r\nDURATION:-PT1H\r\nEND:VEVENT\r\n"
                                                "BEGIN:VEVENT\r\nUID:fine\r\nSUMMARY:Fine\r\n"
                                                "DTSTART:20240320T140000Z\r\nDTEND:20240320T150000Z\r\nEND:VEVENT\r\n"
                                                "END:VCALENDAR\r\n";
    IcsCalendarSource source(folder.path());
    std::vector<std::string> found;
    // The range starts at 12:00, after the written end of Backwards at 11:57. Testing overlap with
    // that end would drop the event, although it starts at 12:57, inside the range.
    for (const auto& event : source.events(utc(2024, 3, 20, 12), utc(2024, 3, 20, 16), source.calendars())) {
        found.push_back(event.title.value_or("(none)") + " " + isoUTC(event.startDate) + " - " + isoUTC(event.endDate));
    }
    // Negative would end at 12:00, an hour before its start, and is held at 13:00. Fine shows that
    // a proper end is left as written.
    EXPECT_EQ(found, (std::vector<std::string>{
                         "Backwards 2024-03-20T12:57:00Z - 2024-03-20T12:57:00Z",
                         "Negative 2024-03-20T13:00:00Z - 2024-03-20T13:00:00Z",
                         "Fine 2024-03-20T14:00:00Z - 2024-03-20T15:00:00Z",
                     }));
}

} // namespace kestrovane
