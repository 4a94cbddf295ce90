#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "KestrovaneShared/Time/LocalCalendar.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace kestrovane {

// The short date a result row's accessory shows: "now", "5m", "3h" within the
// day, a weekday within six days, else month and day, or the year alone.
class LauncherAccessoryDateFormatter {
public:
    LauncherAccessoryDateFormatter(LocalCalendar calendar, std::function<WallTime()> now);
    // The user's zone and locale, and the clock's time.
    [[nodiscard]] static LauncherAccessoryDateFormatter current(const Clock& clock);

    [[nodiscard]] std::string string(WallTime date, WallTime reference) const;
    // Against the current time.
    [[nodiscard]] std::string string(WallTime date) const { return string(date, now_()); }
    // `date` from a template the locale orders and punctuates ("EEE d").
    [[nodiscard]] std::string formatted(WallTime date, std::string_view dateTemplate) const;

private:
    LocalCalendar calendar_;
    std::function<WallTime()> now_;
};

} // namespace kestrovane
