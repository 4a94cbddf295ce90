#pragma once

#include "CalendarFeature/CalendarEventWorking.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// One occurrence of an event as a calendar store holds it.
struct CalendarSourceEvent {
    // Unique within the store: the event's UID qualified by its calendar.
    std::string itemID{};
    std::optional<std::string> title{};
    CalendarEventWorking::Time startDate{};
    // Never before `startDate`: an event written to end before it starts ends as it starts.
    CalendarEventWorking::Time endDate{};
    bool isAllDay = false;
    // The event's own link, as written.
    std::optional<std::string> url{};
    std::optional<std::string> location{};
    std::optional<std::string> notes{};
    std::string calendarTitle{};
    // The attendees' addresses as written ("mailto:…").
    std::vector<std::string> attendeeURLs{};

    bool operator==(const CalendarSourceEvent&) const = default;
};

// Where events come from. Blocking; called on the worker's queue only.
class CalendarSource {
public:
    virtual ~CalendarSource() = default;

    // Whether there is a store to read at all.
    [[nodiscard]] virtual bool isAvailable() = 0;
    // In the store's order.
    [[nodiscard]] virtual std::vector<CalendarInfo> calendars() = 0;
    // The occurrences overlapping `from`...`to` in `calendars` only, in the store's order.
    [[nodiscard]] virtual std::vector<CalendarSourceEvent> events(CalendarEventWorking::Time from,
                                                                  CalendarEventWorking::Time to,
                                                                  const std::vector<CalendarInfo>& calendars) = 0;
};

} // namespace kestrovane
