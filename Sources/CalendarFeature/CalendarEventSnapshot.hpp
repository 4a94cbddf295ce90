#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// One event occurrence as the rest of the system sees it.
struct CalendarEventSnapshot {
    // "calendar:", the event's item id, ":" and its start in whole seconds since 1970.
    std::string id{};
    // "Calendar Event" when the event has no title.
    std::string title{};
    std::chrono::system_clock::time_point startDate{};
    std::chrono::system_clock::time_point endDate{};
    bool isAllDay = false;
    // Absolute text of the event's meeting link.
    std::optional<std::string> meetingURL{};
    std::optional<std::string> location{};
    std::optional<std::string> notes{};
    std::string calendarTitle{};
    std::vector<std::string> attendeeEmails{};

    bool operator==(const CalendarEventSnapshot&) const = default;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::CalendarEventSnapshot)
