/*
 * Chooses the one event to pin by splitting the candidates into running and upcoming, ordering
 * both by start and weighing the front of each. It reads the calendar metadata stored on the
 * commands, so commands without it drop out. The caller supplies the time and the window, and the
 * input list stays untouched.
 */
#include "LauncherFeature/Calendar/LauncherCalendarPresentationPolicy.hpp"

#include <algorithm>

namespace kestrovane::LauncherCalendarPresentationPolicy {
namespace {

std::chrono::duration<double> secondsBetween(WallTime from, WallTime to) {
    return std::chrono::duration<double>(to - from);
}

std::vector<LauncherCommand> sorted(std::vector<LauncherCommand> commands) {
    // Stable, so events with the same start keep the order they were passed in.
    std::stable_sort(commands.begin(), commands.end(), isOrderedBefore);
    return commands;
}

} // namespace

bool isOrderedBefore(const LauncherCommand& lhs, const LauncherCommand& rhs) {
    const auto lhsStart = lhs.calendar() ? lhs.calendar()->startDate : std::nullopt;
    const auto rhsStart = rhs.calendar() ? rhs.calendar()->startDate : std::nullopt;
    if (lhsStart && rhsStart) {
        return *lhsStart < *rhsStart;
    }
    return lhs.search().priority() < rhs.search().priority();
}

std::optional<LauncherCommand> pinnedEvent(const std::vector<LauncherCommand>& commands, WallTime now,
                                           double windowSeconds) {
    std::vector<LauncherCommand> upcoming;
    std::vector<LauncherCommand> running;
    for (const auto& command : commands) {
        const auto& calendar = command.calendar();
        if (!calendar || !calendar->meetingURL || !calendar->startDate) {
            continue;
        }
        const auto untilStart = secondsBetween(now, *calendar->startDate).count();
        // A start equal to `now` counts as running, so no event lands in both lists.
        if (untilStart > 0 && untilStart <= windowSeconds) {
            upcoming.push_back(command);
        } else if (*calendar->startDate <= now && calendar->endDate && *calendar->endDate > now) {
            running.push_back(command);
        }
    }
    upcoming = sorted(std::move(upcoming));
    running = sorted(std::move(running));
    std::optional<LauncherCommand> chosen;
    if (!running.empty()) {
        const auto& current = running.front();
        // With a window of 600, a meeting ending in 300 seconds gives way to one starting in 480;
        // ending in 900, it stays.
        const bool endsSoon = secondsBetween(now, *current.calendar()->endDate).count() <= windowSeconds;
        chosen = endsSoon && !upcoming.empty() ? upcoming.front() : current;
    } else if (!upcoming.empty()) {
        chosen = upcoming.front();
    }
    return chosen ? std::optional(chosen->suggestion(0)) : std::nullopt;
}

} // namespace kestrovane::LauncherCalendarPresentationPolicy
