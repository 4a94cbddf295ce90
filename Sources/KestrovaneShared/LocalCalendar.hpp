#pragma once

#include "KestrovaneShared/Clock.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// Gregorian calendar days in the time zone the system is set to when current()
// is called, so a zone changed while the program runs is followed by the next
// caller. Texts are in the fixed locale "en_US_POSIX": month and weekday names
// are English whatever the user's language. One value serves one thread.
class LocalCalendar {
public:
    // Reads the system's zone (TZ, else /etc/localtime) anew.
    [[nodiscard]] static LocalCalendar current();

    LocalCalendar(LocalCalendar&&) noexcept;
    LocalCalendar& operator=(LocalCalendar&&) noexcept;
    ~LocalCalendar();

    // The first moment of the day holding `instant`: midnight, or the first
    // valid time where a zone change skips midnight.
    [[nodiscard]] std::optional<WallTime> startOfDay(WallTime instant) const;
    // The same wall time `days` calendar days later (earlier when negative).
    [[nodiscard]] std::optional<WallTime> addingDays(WallTime instant, int days) const;
    // 1 is Sunday, 7 is Saturday.
    [[nodiscard]] int weekday(WallTime instant) const;

    // `instant` written with an ICU date pattern ("d MMM", "EEEE, d MMM").
    [[nodiscard]] std::string formatted(WallTime instant, std::string_view pattern) const;
    // `instant` in the locale's short time style: hour, minutes and AM or PM.
    [[nodiscard]] std::string shortTime(WallTime instant) const;

private:
    struct Zone;
    explicit LocalCalendar(std::unique_ptr<Zone> zone);

    std::unique_ptr<Zone> zone_;
};

} // namespace kestrovane
