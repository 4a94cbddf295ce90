#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "KestrovaneShared/Time/LocalCalendar.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrovane {

class LauncherCommand;

// The schedule card's two texts, from the calendar commands and the current time:
// how many of today's events remain, and which one comes next. Its formatters are
// made once; keep one value and reuse it. Main thread only.
class LauncherContextSuggestion {
public:
    LauncherContextSuggestion(LocalCalendar calendar, const Clock& clock);
    // The user's zone and locale.
    [[nodiscard]] static LauncherContextSuggestion current(const Clock& clock);

    // Events starting today that have not ended (an event without an end ends as it
    // starts), in input order.
    [[nodiscard]] std::vector<LauncherCommand> remainingTodayEvents(std::span<const LauncherCommand> commands) const;
    // "No more events today", "Today - 1 event", "Today - 3 events"; "Today - 120+
    // events" when the list was cut at its limit (`isListCut`) inside today.
    [[nodiscard]] std::string eventCountText(std::span<const LauncherCommand> commands, bool isListCut = false) const;
    // The earliest event not yet over; an event in progress comes first. Commands
    // without a start date qualify by their end date and come last.
    [[nodiscard]] std::optional<LauncherCommand> nextEvent(std::span<const LauncherCommand> commands) const;
    // "Next: Standup - 09:05", "Next tomorrow: …", "Next Wed 5 Mar: …", or
    // "Next two weeks are clear"; an event in progress is "Now: Standup - until 09:20".
    [[nodiscard]] std::string scheduleSummary(std::span<const LauncherCommand> commands) const;
    // "Next", "Next tomorrow", or "Next " and the day.
    [[nodiscard]] std::string nextPrefix(WallTime start) const;

    // By start date, keeping the input order of equal starts; commands without a start last.
    static void sortByStart(std::vector<LauncherCommand>& commands);

private:
    LocalCalendar calendar_;
    LocalCalendar::PatternFormatter timeFormatter_;
    LocalCalendar::PatternFormatter dayFormatter_;
    const Clock& clock_;
};

} // namespace kestrovane
