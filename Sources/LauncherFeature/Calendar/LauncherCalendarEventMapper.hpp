#pragma once

#include "CalendarFeature/CalendarEventSnapshot.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <string>

namespace kestrovane {

class LocalCalendar;

// The two lists events appear in: today's results and the "My Schedule" scope.
enum class LauncherCalendarCollection { today, schedule };

// Turns calendar events into launcher commands.
namespace LauncherCalendarEventMapper {

// One event as a command of `collection`, its texts written in `calendar`'s zone
// and locale against `now`. Return joins the meeting in the preferred browser
// when the event has a link, else opens the calendar application.
[[nodiscard]] LauncherCommand command(const CalendarEventSnapshot& snapshot, LauncherCalendarCollection collection,
                                      WallTime now, const LocalCalendar& calendar,
                                      const std::optional<std::string>& defaultCalendarAppBundleID,
                                      const std::optional<std::string>& meetingBrowserBundleID);

} // namespace LauncherCalendarEventMapper
} // namespace kestrovane
