/*
 * Turns a time into a short label by testing the calendar day first, then the year, then the
 * distance in days; the first test that decides picks the form.
 */
#include "LauncherFeature/ResultList/LauncherAccessoryDateFormatter.hpp"

#include <cstdlib>

namespace kestrovane {

LauncherAccessoryDateFormatter::LauncherAccessoryDateFormatter(LocalCalendar calendar, std::function<WallTime()> now)
    : calendar_(std::move(calendar)), now_(std::move(now)) {}

LauncherAccessoryDateFormatter LauncherAccessoryDateFormatter::current(const Clock& clock) {
    // The closure keeps a reference, so the clock must outlive the formatter.
    return {LocalCalendar::currentForUser(), [&clock] { return clock.wallNow(); }};
}

std::string LauncherAccessoryDateFormatter::string(WallTime date, WallTime reference) const {
    if (calendar_.isSameDay(date, reference)) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(reference - date).count();
        if (seconds < 60) {
            return "now"; // also a moment later today
        }
        return seconds < 3600 ? std::to_string(seconds / 60) + "m" : std::to_string(seconds / 3600) + "h";
    }
    // Tested before the day count, so 31 December seen on 1 January shows the year alone, not a
    // weekday.
    if (calendar_.year(date) != calendar_.year(reference)) {
        return formatted(date, "yyyy");
    }
    const auto days = calendar_.daysBetween(date, reference);
    // The count may be negative for a later date, hence the absolute value; a missing count takes
    // the month form, as 7 days does.
    return formatted(date, days && std::abs(*days) < 7 ? "EEE d" : "MMM d");
}

std::string LauncherAccessoryDateFormatter::formatted(WallTime date, std::string_view dateTemplate) const {
    return calendar_.formattedFromTemplate(date, dateTemplate);
}

} // namespace kestrovane
