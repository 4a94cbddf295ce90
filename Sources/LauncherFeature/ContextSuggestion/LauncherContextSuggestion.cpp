#include "LauncherFeature/ContextSuggestion/LauncherContextSuggestion.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Time/DistantPast.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

std::optional<WallTime> startDate(const LauncherCommand& command) {
    return command.calendar() ? command.calendar()->startDate : std::nullopt;
}

std::optional<WallTime> endDate(const LauncherCommand& command) {
    return command.calendar() ? command.calendar()->endDate : std::nullopt;
}

} // namespace

// The formatters are built from calendar_ because the argument has been moved from, so calendar_
// has to be declared before them.
LauncherContextSuggestion::LauncherContextSuggestion(LocalCalendar calendar, const Clock& clock)
    : calendar_(std::move(calendar)), timeFormatter_(calendar_.patternFormatter("HH:mm")),
      dayFormatter_(calendar_.patternFormatter("EEE d MMM")), clock_(clock) {}

LauncherContextSuggestion LauncherContextSuggestion::current(const Clock& clock) {
    return {LocalCalendar::currentForUser(), clock};
}

std::vector<LauncherCommand>
LauncherContextSuggestion::remainingTodayEvents(std::span<const LauncherCommand> commands) const {
    const auto now = clock_.wallNow();
    std::vector<LauncherCommand> remaining;
    for (const auto& command : commands) {
        const auto start = startDate(command);
        // Without an end, an event ends when it starts. At 9:30 a 9:00 to 10:00 event still
        // counts, a 9:00 one with no end does not, and one that began yesterday is left out even
        // while running.
        if (start && calendar_.isSameDay(*start, now) && endDate(command).value_or(*start) >= now) {
            remaining.push_back(command);
        }
    }
    return remaining;
}

std::string LauncherContextSuggestion::eventCountText(std::span<const LauncherCommand> commands, bool isListCut) const {
    const auto count = remainingTodayEvents(commands).size();
    // Leaving here also protects the search for the latest start below, which needs a list that is
    // not empty.
    if (count == 0) {
        return "No more events today";
    }
    // The events past the cut start no earlier than the last one listed: when that
    // one is today, some of today's may be missing.
    const auto lastStart = std::ranges::max(
        commands, {}, [](const LauncherCommand& command) { return startDate(command).value_or(distantPast); });
    // With three events left in a cut list whose latest start is today, the text is "Today - 3+
    // events"; if that start is tomorrow, the count is complete and the plus is dropped.
    if (isListCut && startDate(lastStart) && calendar_.isSameDay(*startDate(lastStart), clock_.wallNow())) {
        return "Today - " + std::to_string(count) + "+ events";
    }
    return count == 1 ? "Today - 1 event" : "Today - " + std::to_string(count) + " events";
}

// Events in progress count as upcoming, so the result may have started already. One without a
// start is kept only if its end has not passed.
std::optional<LauncherCommand> LauncherContextSuggestion::nextEvent(std::span<const LauncherCommand> commands) const {
    const auto now = clock_.wallNow();
    std::vector<LauncherCommand> upcoming;
    for (const auto& command : commands) {
        const auto start = startDate(command).value_or(distantPast);
        if (start >= now || endDate(command).value_or(start) >= now) {
            upcoming.push_back(command);
        }
    }
    if (upcoming.empty()) {
        return std::nullopt;
    }
    // A missing start sorts last here, though the filter above treats it as long past, so such an
    // event is chosen only when no dated one is left.
    sortByStart(upcoming);
    return upcoming.front();
}

std::string LauncherContextSuggestion::scheduleSummary(std::span<const LauncherCommand> commands) const {
    const auto next = nextEvent(commands);
    if (!next) {
        return "Next two weeks are clear";
    }
    const auto& title = next->presentation().title;
    const auto start = startDate(*next);
    if (!start) {
        return "Next: " + title;
    }
    const auto now = clock_.wallNow();
    const auto end = endDate(*next);
    // In progress, as its row says "Now": when it ends, not when it began.
    if (*start <= now && end && *end >= now) {
        // An end on a later day is shown as a date, since a bare time would read as today's.
        return "Now: " + title + " - until " +
               (calendar_.isSameDay(*end, now) ? timeFormatter_.string(*end) : dayFormatter_.string(*end));
    }
    // A start tomorrow at nine gives "Next tomorrow: Standup - 09:00".
    return nextPrefix(*start) + ": " + title + " - " + timeFormatter_.string(*start);
}

std::string LauncherContextSuggestion::nextPrefix(WallTime start) const {
    const auto now = clock_.wallNow();
    if (calendar_.isSameDay(start, now)) {
        return "Next";
    }
    const auto tomorrow = calendar_.addingDays(now, 1);
    if (tomorrow && calendar_.isSameDay(start, *tomorrow)) {
        return "Next tomorrow";
    }
    return "Next " + dayFormatter_.string(start);
}

void LauncherContextSuggestion::sortByStart(std::vector<LauncherCommand>& commands) {
    // The stable sort keeps events with equal starts in the order they came in, so the choice of
    // the next event does not flicker between them.
    std::stable_sort(commands.begin(), commands.end(), [](const LauncherCommand& a, const LauncherCommand& b) {
        return startDate(a).value_or(distantFuture) < startDate(b).value_or(distantFuture);
    });
}

} // namespace kestrovane
