#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The palette actions of calendar commands and the text their details copy.
namespace kestrovane::LauncherCalendarActions {

using Actions = std::vector<LauncherAction>;

// An event command, or the pinned copy of one.
[[nodiscard]] bool isCalendarCommand(const LauncherCommand& command);
// Whether Return opens a meeting link rather than the calendar application.
[[nodiscard]] bool joinsMeeting(const LauncherCommand& command);

// "Join Meeting" or "Open in Calendar"; none for other commands.
[[nodiscard]] std::optional<Actions> defaultAction(const LauncherCommand& command);
// "Open My Schedule" for the command that opens the schedule; none for others.
[[nodiscard]] std::optional<Actions> scheduleDefaultAction(const LauncherCommand& command);
// Open in the calendar, copy details, title and link, e-mail the attendees;
// none for other commands. `preferredCalendarApp` is asked when the actions are built.
[[nodiscard]] std::optional<Actions>
contextualActions(const LauncherCommand& command,
                  const std::function<std::optional<std::string>()>& preferredCalendarApp);

// Title, dates, place, link and attendees, one a line.
[[nodiscard]] std::string eventDetails(const LauncherCommand& command);

} // namespace kestrovane::LauncherCalendarActions
