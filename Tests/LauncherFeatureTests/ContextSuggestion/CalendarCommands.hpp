/*
 * Builds calendar commands for schedule tests from a title and optional start and end times, with
 * an action that does nothing.
 */
#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <string>

namespace kestrovane::test {

// A schedule command; `hasMetadata` false leaves it without calendar metadata.
inline LauncherCommand calendarCommand(const std::string& title, std::optional<WallTime> start,
                                       std::optional<WallTime> end = std::nullopt, bool hasMetadata = true) {
    // Stays empty when metadata is turned off, and the times passed in are then dropped. That
    // differs from metadata whose start is missing.
    std::optional<LauncherCommandCalendarMetadata> calendar;
    if (hasMetadata) {
        calendar = LauncherCommandCalendarMetadata{.startDate = start, .endDate = end};
    }
    return LauncherCommand(LauncherCommandIdentity("event:" + title, CommandCategory::calendarEvents), {.title = title},
                           {}, std::move(calendar), LauncherCommandSearchMetadata({}, 0),
                           {CommandAction::Noop{title}, false});
}

} // namespace kestrovane::test
