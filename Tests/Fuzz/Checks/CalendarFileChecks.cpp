/*
 * Writes the input as the single .ics file of an emptied folder and reads it back through a
 * calendar source, whose calendars then select the events of a fixed 48-hour window.
 */
#include "FuzzChecks.hpp"

#include "Platform/Calendar/IcsCalendarSource.hpp"

#include <filesystem>
#include <fstream>

namespace kestrovane::fuzz {

void checkIcsCalendar(Input input) {
    // The folder is emptied first, so a file left by an earlier input cannot add a second
    // calendar.
    const std::filesystem::path folder = scratchFolder() + "/calendars";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "fuzz.ics", std::ios::binary) << text(input);

    IcsCalendarSource source(folder);
    const auto calendars = source.calendars();
    require(calendars.size() <= 1, "one file is one calendar at most");
    // Two days in December 2026.
    const CalendarEventWorking::Time from(std::chrono::seconds(1'797'465'600));
    const auto to = from + std::chrono::hours(48);
    for (const auto& event : source.events(from, to, calendars)) {
        // Both bounds are inclusive: an event ending exactly at `from` still counts as
        // overlapping.
        require(event.startDate <= to && event.endDate >= from, "every occurrence overlaps the window asked for");
        require(!calendars.empty() && event.itemID.starts_with(calendars.front().id + "#"),
                "an occurrence is named by its calendar");
    }
}

} // namespace kestrovane::fuzz
