#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <vector>

// Which calendar event the empty launcher pins to its top.
namespace kestrovane::LauncherCalendarPresentationPolicy {

// The meeting running now, unless it ends within the window and another starts
// within it; else the next meeting starting within the window. Only events with
// a meeting link are pinned; the result is the event's suggestion copy.
[[nodiscard]] std::optional<LauncherCommand> pinnedEvent(const std::vector<LauncherCommand>& commands, WallTime now,
                                                         double windowSeconds);

// The earlier start first when both have one, else the smaller priority.
[[nodiscard]] bool isOrderedBefore(const LauncherCommand& lhs, const LauncherCommand& rhs);

} // namespace kestrovane::LauncherCalendarPresentationPolicy
