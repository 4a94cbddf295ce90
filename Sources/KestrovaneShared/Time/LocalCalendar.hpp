#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// Gregorian calendar days in a time zone, with texts in one locale. The system's
// zone is read when a calendar is made, so a zone changed while the program runs
// is followed by the next caller. One value serves one thread.
class LocalCalendar {
public:
    // The system's zone (TZ, else /etc/localtime), read anew, with texts in the
    // fixed locale "en_US_POSIX": month and weekday names are English whatever
    // the user's language.
    [[nodiscard]] static LocalCalendar current();
    // The system's zone with texts in the user's locale for dates and times
    // (LC_ALL, else LC_TIME, else LANG).
    [[nodiscard]] static LocalCalendar currentForUser();
    // A named IANA zone and ICU locale ("Europe/Oslo", "nb_NO"); nothing for an unknown zone.
    [[nodiscard]] static std::optional<LocalCalendar> make(std::string_view zoneID, std::string_view localeID);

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
    [[nodiscard]] int year(WallTime instant) const;
    [[nodiscard]] bool isSameDay(WallTime first, WallTime second) const;
    // Calendar days from the start of `from`'s day to the start of `to`'s day.
    [[nodiscard]] std::optional<int> daysBetween(WallTime from, WallTime to) const;

    // An ICU date pattern made ready once, for texts redrawn often.
    class PatternFormatter {
    public:
        PatternFormatter(PatternFormatter&&) noexcept;
        PatternFormatter& operator=(PatternFormatter&&) noexcept;
        ~PatternFormatter();

        [[nodiscard]] std::string string(WallTime instant) const;

    private:
        friend class LocalCalendar;
        struct Format;
        explicit PatternFormatter(std::unique_ptr<Format> format);

        std::unique_ptr<Format> format_;
    };

    // The pattern in this calendar's zone and locale.
    [[nodiscard]] PatternFormatter patternFormatter(std::string_view pattern) const;
    // `instant` written with an ICU date pattern ("d MMM", "EEEE, d MMM").
    [[nodiscard]] std::string formatted(WallTime instant, std::string_view pattern) const;
    // `instant` written from a date template ("MMM d"), the fields ordered and
    // punctuated as the calendar's locale writes them.
    [[nodiscard]] std::string formattedFromTemplate(WallTime instant, std::string_view dateTemplate) const;
    // `instant` in the locale's short time style: hour, minutes and AM or PM.
    [[nodiscard]] std::string shortTime(WallTime instant) const;
    // `instant` in the locale's medium date style and short time style.
    [[nodiscard]] std::string mediumDateShortTime(WallTime instant) const;
    // `instant` relative to `now` with spelled-out units ("in 25 minutes",
    // "2 hours ago"), in the largest whole unit from seconds to weeks.
    [[nodiscard]] std::string relativeText(WallTime instant, WallTime now) const;

private:
    struct Zone;
    explicit LocalCalendar(std::unique_ptr<Zone> zone);

    std::unique_ptr<Zone> zone_;
};

} // namespace kestrovane
