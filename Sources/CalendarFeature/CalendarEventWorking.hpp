#pragma once

#include "CalendarFeature/CalendarEventSnapshot.hpp"
#include "CalendarFeature/CalendarPreferences.hpp"
#include "KestrovaneColor/ColorComponents.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// Which events that already ended a query still lists: today's list keeps them
// for the visibility window, the schedule drops them at once.
enum class CalendarCommandStyle { today, schedule };

struct CalendarQueryConfiguration {
    CalendarPreferences preferences;
};

// One calendar the user has.
struct CalendarInfo {
    std::string id{};
    std::string title{};
    // The account it belongs to.
    std::string sourceTitle{};
    // sRGB.
    ColorComponents color{};
    // Why the store could not read the calendar in full, as the user reads it.
    std::optional<std::string> readProblem{};

    bool operator==(const CalendarInfo&) const = default;
};

// The calendar store as the service sees it. Completions run on the worker's
// own queue, never inside the call.
class CalendarEventWorking {
public:
    using Time = std::chrono::system_clock::time_point;

    virtual ~CalendarEventWorking() = default;

    // The occurrences overlapping `from`...`to` in the enabled calendars that
    // end at or after the style's cutoff, all-day ones as the preferences say,
    // sorted by start and cut to `limit`.
    virtual void events(Time from, Time to, Time now, std::int64_t limit, CalendarCommandStyle style,
                        CalendarQueryConfiguration configuration,
                        OnceCallable<void(std::vector<CalendarEventSnapshot>)> completion) = 0;
    // Sorted by title without regard to case.
    virtual void availableCalendars(OnceCallable<void(std::vector<CalendarInfo>)> completion) = 0;
    // Whether a calendar store can be read.
    virtual void requestAccessIfNeeded(OnceCallable<void(bool)> completion) = 0;
};

} // namespace kestrovane
