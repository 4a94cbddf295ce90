#pragma once

#include "CalendarFeature/CalendarSource.hpp"

#include <filesystem>

namespace kestrovane {

// Calendars kept as iCalendar files in one folder, one calendar per ".ics"
// file: titled by its X-WR-CALNAME, else by the file name, coloured by its
// COLOR or X-APPLE-CALENDAR-COLOR, else grey. Recurrences are expanded in the
// asked range, moved occurrences replace their originals, times follow the
// file's own time zones or IANA zones by name, and date values make all-day
// events. Files that are not regular or pass 16 MiB are skipped. A file that does not
// parse is read again without its unclosed components; its calendar says why it was
// not read in full, and one that still does not parse is listed with the reason alone.
class IcsCalendarSource final : public CalendarSource {
public:
    static constexpr std::uintmax_t maximumFileBytes = 16 * 1024 * 1024;

    explicit IcsCalendarSource(std::filesystem::path folder);

    [[nodiscard]] bool isAvailable() override;
    [[nodiscard]] std::vector<CalendarInfo> calendars() override;
    [[nodiscard]] std::vector<CalendarSourceEvent> events(CalendarEventWorking::Time from,
                                                          CalendarEventWorking::Time to,
                                                          const std::vector<CalendarInfo>& calendars) override;

private:
    std::filesystem::path folder_;
};

} // namespace kestrovane
