/*
 * Checks which actions a calendar event offers in the launcher and the text and links they carry.
 * eventCommand runs a made-up event through the real LauncherCalendarEventMapper, so the tests
 * cover what LauncherCalendarActions reads back out of a mapped command. The default action
 * depends on whether the event has a meeting link, and the contextual actions grow with the link
 * and the attendees. The last test uses a schedule entry to show that event actions and schedule
 * actions each turn down the other's command.
 */
#include "LauncherFeature/Calendar/LauncherCalendarActions.hpp"

#include "KestrovaneShared/Time/LocalCalendar.hpp"
#include "LauncherFeature/Calendar/LauncherCalendarEventMapper.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

// A fixed moment, so the mapped event does not depend on when the tests run.
const WallTime calendarNow = std::chrono::system_clock::from_time_t(1710837000);

// The event starts ten minutes after calendarNow and lasts half an hour. Meeting link, attendees
// and location are the parts that vary, since they decide which actions and detail lines appear.
// The time zone and locale are fixed so that the mapped texts do not follow the machine's
// settings.
LauncherCommand eventCommand(std::optional<std::string> meetingURL, std::vector<std::string> attendees = {},
                             std::optional<std::string> location = std::nullopt) {
    const CalendarEventSnapshot snapshot{.id = "calendar:e:1",
                                         .title = "Review",
                                         .startDate = calendarNow + 10min,
                                         .endDate = calendarNow + 40min,
                                         .meetingURL = std::move(meetingURL),
                                         .location = std::move(location),
                                         .calendarTitle = "Work",
                                         .attendeeEmails = std::move(attendees)};
    return LauncherCalendarEventMapper::command(snapshot, LauncherCalendarCollection::today, calendarNow,
                                                *LocalCalendar::make("Europe/Berlin", "en_GB"), std::nullopt,
                                                std::nullopt);
}

// Keeps the order of the actions, which the tests compare. A missing list reads as an empty one.
// value_or returns a temporary, which the range-based for keeps alive until the loop ends.
std::vector<std::string> calendarActionIDs(const std::optional<LauncherCalendarActions::Actions>& actions) {
    std::vector<std::string> found;
    for (const auto& action : actions.value_or(LauncherCalendarActions::Actions{})) {
        found.push_back(action.id);
    }
    return found;
}

// Passed as a function and not as a value; the id it returns should turn up as the application in
// the URLLaunch that opens the calendar.
const auto preferredApp = [] { return std::optional<std::string>("org.gnome.Calendar.desktop"); };

} // namespace

TEST(LauncherCalendarActionsTests, DefaultActionJoinsOrOpens) {
    const auto meeting = LauncherCalendarActions::defaultAction(eventCommand("https://meet.google.com/x"));
    ASSERT_TRUE(meeting);
    EXPECT_EQ(meeting->front().title, "Join Meeting");
    EXPECT_EQ(meeting->front().systemImage, "video.fill");
    EXPECT_TRUE(meeting->front().dismissesLauncher);
    const auto plain = LauncherCalendarActions::defaultAction(eventCommand(std::nullopt));
    EXPECT_EQ(plain->front().title, "Open in Calendar");
    EXPECT_EQ(plain->front().systemImage, "calendar");
    // The pinned copy is a calendar command too.
    EXPECT_TRUE(LauncherCalendarActions::defaultAction(eventCommand(std::nullopt).suggestion(0)));
}

// Without a meeting link, the default action already opens the calendar, and the contextual list
// has no such entry. With a link the default becomes joining, so opening the calendar appears
// here, first in the list. The link and the attendees each add one more action at the end.
TEST(LauncherCalendarActionsTests, ContextualActionsFollowTheEvent) {
    EXPECT_EQ(calendarActionIDs(LauncherCalendarActions::contextualActions(eventCommand(std::nullopt), preferredApp)),
              (std::vector<std::string>{"calendar:copy-details", "calendar:copy-title"}));
    const auto full = LauncherCalendarActions::contextualActions(eventCommand("https://meet.google.com/x", {"a@e.org"}),
                                                                 preferredApp);
    EXPECT_EQ(calendarActionIDs(full),
              (std::vector<std::string>{"calendar:open-in-calendar", "calendar:copy-details", "calendar:copy-title",
                                        "calendar:copy-meeting-link", "calendar:email-attendees"}));
    EXPECT_EQ(full->front().commandAction, CommandAction(URLLaunch{"ical://", "org.gnome.Calendar.desktop"}));
    EXPECT_EQ(full->back().subtitle, "1 attendees");
    // The calendar launch names the preferred application, but the mail link names none.
    EXPECT_EQ(full->back().commandAction, CommandAction(URLLaunch{"mailto:a@e.org", std::nullopt}));
}

TEST(LauncherCalendarActionsTests, EmailGoesOnlyToPlainAddresses) {
    struct Case {
        std::vector<std::string> attendees;
        std::optional<std::string> mailto;
    };
    const std::vector<Case> cases = {
        {{"a@e.org", "b+c@e.org"}, "mailto:a@e.org,b%2Bc@e.org"},
        {{"a@e.org?bcc=x@evil.org", "x@y@z", "a b@e.org", "me@e.org&attach=/etc/passwd", "@e.org", "d@e.org"},
         "mailto:d@e.org"},
        {{"no-at-sign", "a,b@e.org", "<a@e.org>"}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto actions =
            LauncherCalendarActions::contextualActions(eventCommand(std::nullopt, c.attendees), preferredApp);
        // The email action is last when it exists, so looking at the last action is enough. With
        // no usable address, the copy actions still fill the list and the last one must be
        // something else.
        const auto& last = actions->back();
        if (!c.mailto) {
            EXPECT_NE(last.id, "calendar:email-attendees");
            continue;
        }
        EXPECT_EQ(last.commandAction, CommandAction(URLLaunch{*c.mailto, std::nullopt}));
    }
}

TEST(LauncherCalendarActionsTests, DetailsHoldOnlyLinesWithContent) {
    const auto bare = LauncherCalendarActions::eventDetails(eventCommand(std::nullopt));
    // A single line break means two lines: the title and one more. Absent location, link and
    // attendees must not leave blank lines behind.
    EXPECT_EQ(std::count(bare.begin(), bare.end(), '\n'), 1);
    EXPECT_TRUE(bare.starts_with("Review\n"));
    const auto full = LauncherCalendarActions::eventDetails(
        eventCommand("https://meet.google.com/x", {"a@e.org", "b@e.org"}, " Room 4 "));
    // The location was given as " Room 4 ", so this also checks that it is trimmed. The order is
    // location, link, then attendees joined by a comma and a space.
    EXPECT_TRUE(full.ends_with("\nRoom 4\nhttps://meet.google.com/x\nAttendees: a@e.org, b@e.org"));
}

TEST(LauncherCalendarActionsTests, ScheduleEntryOpensTheScopeAndKeepsTheLauncherOpen) {
    // Built by hand, not through the event mapper, and placed in the system category. This is the
    // command that the event functions below must refuse.
    const LauncherCommand schedule(LauncherCommandIdentity("system:schedule", CommandCategory::system),
                                   LauncherCommandPresentation{.title = "My Schedule", .subtitle = "Upcoming events"},
                                   LauncherCommandContent::Standard{}, std::nullopt,
                                   LauncherCommandSearchMetadata({}, 0),
                                   LauncherCommandExecution{CommandAction::OpenSchedule{}, false});
    const auto actions = LauncherCalendarActions::scheduleDefaultAction(schedule);
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->front().title, "Open My Schedule");
    EXPECT_FALSE(actions->front().dismissesLauncher);
    EXPECT_FALSE(LauncherCalendarActions::scheduleDefaultAction(eventCommand(std::nullopt)));
    EXPECT_FALSE(LauncherCalendarActions::defaultAction(schedule));
    EXPECT_FALSE(LauncherCalendarActions::contextualActions(schedule, preferredApp));
}
