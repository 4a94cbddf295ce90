/*
 * Sorts a copy time into a section title by trying ever wider ranges, from today to yesterday to
 * the past week to a plain date, and formats its time of day.
 */
#include "LauncherFeature/Clipboard/LauncherClipboardDateTexts.hpp"

#include <utility>

namespace kestrovane {

// The formatters read calendar_, not the moved-from argument, so calendar_ must stay declared
// before them.
LauncherClipboardDateTexts::LauncherClipboardDateTexts(LocalCalendar sections, const LocalCalendar& user)
    : calendar_(std::move(sections)), weekday_(calendar_.patternFormatter("EEEE")),
      dayAndMonth_(calendar_.patternFormatter("d MMM")), time_(user.patternFormatter("HH:mm")) {}

LauncherClipboardDateTexts LauncherClipboardDateTexts::current() {
    return {LocalCalendar::current(), LocalCalendar::currentForUser()};
}

std::string LauncherClipboardDateTexts::sectionTitle(WallTime copiedAt, WallTime now) const {
    if (calendar_.isSameDay(copiedAt, now)) {
        return "Recent";
    }
    if (const auto yesterday = calendar_.addingDays(now, -1); yesterday && calendar_.isSameDay(copiedAt, *yesterday)) {
        return "Yesterday";
    }
    // Counting from the start of the day keeps whole days: on Wednesday the 15th the range begins
    // at midnight on Thursday the 9th, so no earlier day shares today's weekday name.
    const auto today = calendar_.startOfDay(now);
    const auto weekAgo = today ? calendar_.addingDays(*today, -6) : std::nullopt;
    if (weekAgo && copiedAt >= *weekAgo) {
        return weekday_.string(copiedAt);
    }
    return dayAndMonth_.string(copiedAt);
}

std::string LauncherClipboardDateTexts::timeText(WallTime copiedAt) const {
    return time_.string(copiedAt);
}

} // namespace kestrovane
