/*
 * Checks which meeting the presentation policy pins as a suggestion at a given moment. The
 * commands come from the real event mapper, and pinned() reduces the answer of the policy to an
 * id, or to nothing when no meeting qualifies. The table places meetings around one fixed time and
 * moves the clock to probe the edges of the 300-second window.
 */
#include "LauncherFeature/Calendar/LauncherCalendarPresentationPolicy.hpp"

#include "KestrovaneShared/Time/LocalCalendar.hpp"
#include "LauncherFeature/Calendar/LauncherCalendarEventMapper.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

// 10:00 on some day; the meetings below are placed around it.
const WallTime ten = std::chrono::system_clock::from_time_t(1710838800);

// Maps at ten even when a test later asks about 10:56, so the expected pins depend on the dates of
// the event and not on texts worded at mapping time.
LauncherCommand meeting(std::string id, WallTime start, WallTime end, bool hasLink = true) {
    const CalendarEventSnapshot snapshot{.id = std::move(id),
                                         .title = "M",
                                         .startDate = start,
                                         .endDate = end,
                                         .meetingURL =
                                             hasLink ? std::optional<std::string>("https://zoom.us/j/1") : std::nullopt,
                                         .calendarTitle = "Work"};
    return LauncherCalendarEventMapper::command(snapshot, LauncherCalendarCollection::today, ten,
                                                *LocalCalendar::make("UTC", "en_GB"), std::nullopt, std::nullopt);
}

std::optional<std::string> pinned(const std::vector<LauncherCommand>& commands, WallTime now) {
    const auto command = LauncherCalendarPresentationPolicy::pinnedEvent(commands, now, 300);
    return command ? std::optional(command->id()) : std::nullopt;
}

} // namespace

TEST(LauncherCalendarPresentationPolicyTests, PinsTheRunningOrNextMeeting) {
    const auto running = meeting("running", ten, ten + 1h);
    const auto next = meeting("next", ten + 1h, ten + 2h);
    const auto unlinked = meeting("unlinked", ten + 58min, ten + 2h, false);
    struct Case {
        std::string name;
        std::vector<LauncherCommand> commands;
        WallTime now;
        std::optional<std::string> pinned;
    };
    // The start of a meeting is inclusive and its end exclusive. At 10:56 the next meeting is 240
    // seconds away, inside the window, and displaces the running one; an unlinked meeting two
    // minutes away does not. The window includes 300 seconds and excludes 301. Among upcoming
    // meetings the earlier start wins, whatever the order of the list.
    const std::vector<Case> cases = {
        {"running at 10:30", {running, next}, ten + 30min, "suggestion:running"},
        {"next replaces it at 10:56", {running, next}, ten + 56min, "suggestion:next"},
        {"stays pinned at 10:56 alone", {running, unlinked}, ten + 56min, "suggestion:running"},
        {"300 seconds ahead", {meeting("soon", ten + 300s, ten + 1h)}, ten, "suggestion:soon"},
        {"301 seconds ahead", {meeting("soon", ten + 301s, ten + 1h)}, ten, std::nullopt},
        {"starting now runs", {meeting("now", ten, ten + 1h)}, ten, "suggestion:now"},
        {"ending now is over", {meeting("over", ten - 1h, ten)}, ten, std::nullopt},
        {"earlier of two upcoming",
         {meeting("b", ten + 4min, ten + 1h), meeting("a", ten + 2min, ten + 1h)},
         ten,
         "suggestion:a"},
        {"no links", {meeting("x", ten + 1min, ten + 1h, false)}, ten, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pinned(c.commands, c.now), c.pinned);
    }
    const auto chosen = LauncherCalendarPresentationPolicy::pinnedEvent({running}, ten + 30min, 300);
    // The pinned command is a changed copy: it moves to the suggestions category and its id gains
    // the "suggestion:" prefix.
    EXPECT_EQ(chosen->identity().category, CommandCategory::suggestions);
    EXPECT_EQ(chosen->search().priority(), 0);
}
