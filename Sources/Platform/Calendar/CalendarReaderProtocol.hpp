#pragma once

#include "CalendarFeature/CalendarSource.hpp"
#include "Platform/Calendar/CalendarStore.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// One read the launcher asks of the calendar reader: which store, and what of it.
struct CalendarReaderRequest {
    enum class Read { availability, calendars, events };

    Read read = Read::availability;
    CalendarStore store{};
    // For events only.
    CalendarEventWorking::Time from{};
    CalendarEventWorking::Time to{};
    std::vector<CalendarInfo> calendars{};

    bool operator==(const CalendarReaderRequest&) const = default;
};

// What the launcher and its calendar reader, kestrovane-calendar-reader, exchange:
// the request as the reader's one argument and the answer as one line of compact
// JSON on its standard output. Times travel as whole nanoseconds since 1970 UTC,
// so they arrive exactly as they were read. The decoders throw JsonDecodingError
// or nlohmann::json::exception for anything else.
namespace CalendarReaderProtocol {

[[nodiscard]] std::string encodedRequest(const CalendarReaderRequest& request);
[[nodiscard]] CalendarReaderRequest decodedRequest(std::string_view text);

// The reader's side: `request` carried out on `source`, encoded.
[[nodiscard]] std::string answer(const CalendarReaderRequest& request, CalendarSource& source);

[[nodiscard]] bool decodedAvailability(std::string_view answer);
[[nodiscard]] std::vector<CalendarInfo> decodedCalendars(std::string_view answer);
[[nodiscard]] std::vector<CalendarSourceEvent> decodedEvents(std::string_view answer);

} // namespace CalendarReaderProtocol
} // namespace kestrovane
