/*
 * Does calendar arithmetic and date formatting with ICU in the host's time zone. Each
 * LocalCalendar owns one Zone holding an ICU time zone; day operations build a new calendar from
 * it, and text operations build a formatter and lend it that zone. Instants enter ICU as
 * milliseconds since 1970 in a double, and computed ones come back through wallTime. startOfDay
 * and addingDays return none when their ICU computation fails, while a calendar or formatter that
 * cannot be set up throws.
 */
#include "KestrovaneShared/LocalCalendar.hpp"

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <stdexcept>

namespace kestrovane {
namespace {

const icu::Locale& posixLocale() {
    static const icu::Locale locale("en_US_POSIX");
    return locale;
}

UDate icuDate(WallTime instant) {
    return std::chrono::duration<double, std::milli>(instant.time_since_epoch()).count();
}

WallTime wallTime(UDate date) {
    return WallTime(std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double, std::milli>(date)));
}

std::string toUTF8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace

struct LocalCalendar::Zone {
    std::unique_ptr<icu::TimeZone> timeZone;

    // A fresh calendar per operation: ICU calendars change as they compute.
    [[nodiscard]] std::unique_ptr<icu::GregorianCalendar> calendar(WallTime instant) const {
        UErrorCode status = U_ZERO_ERROR;
        auto result = std::make_unique<icu::GregorianCalendar>(*timeZone, posixLocale(), status);
        // A wall time skipped by a zone change moves to the next valid one: where midnight jumps
        // to 01:00, startOfDay gives 01:00.
        result->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
        result->setTime(icuDate(instant), status);
        // One check covers both calls, because ICU calls do nothing once status holds a failure.
        if (U_FAILURE(status)) {
            throw std::runtime_error("ICU calendar data is missing");
        }
        return result;
    }

    [[nodiscard]] std::string format(icu::DateFormat& format, WallTime instant) const {
        // Without this the formatter would use ICU's default zone, not the one held here.
        format.setTimeZone(*timeZone);
        icu::UnicodeString text;
        format.format(icuDate(instant), text);
        return toUTF8(text);
    }
};

// This and the members below are defined here because unique_ptr needs the complete Zone to
// destroy it, and the header only declares it.
LocalCalendar::LocalCalendar(std::unique_ptr<Zone> zone) : zone_(std::move(zone)) {}
LocalCalendar::LocalCalendar(LocalCalendar&&) noexcept = default;
LocalCalendar& LocalCalendar::operator=(LocalCalendar&&) noexcept = default;
LocalCalendar::~LocalCalendar() = default;

LocalCalendar LocalCalendar::current() {
    // ICU's default zone is read once per process; detecting the host zone is not.
    return LocalCalendar(
        std::make_unique<Zone>(Zone{std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone())}));
}

std::optional<WallTime> LocalCalendar::startOfDay(WallTime instant) const {
    const auto calendar = zone_->calendar(instant);
    // Setting fields only marks them; the instant is worked out again in getTime, after all four
    // are zero.
    for (const auto field : {UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND}) {
        calendar->set(field, 0);
    }
    UErrorCode status = U_ZERO_ERROR;
    const auto start = calendar->getTime(status);
    return U_SUCCESS(status) ? std::optional(wallTime(start)) : std::nullopt;
}

std::optional<WallTime> LocalCalendar::addingDays(WallTime instant, int days) const {
    const auto calendar = zone_->calendar(instant);
    UErrorCode status = U_ZERO_ERROR;
    // Adds calendar days, not 24-hour spans: noon on the day before clocks go forward an hour,
    // plus 1, is noon the next day, 23 hours later.
    calendar->add(UCAL_DATE, days, status);
    const auto result = calendar->getTime(status);
    return U_SUCCESS(status) ? std::optional(wallTime(result)) : std::nullopt;
}

int LocalCalendar::weekday(WallTime instant) const {
    UErrorCode status = U_ZERO_ERROR;
    // ICU numbers Sunday as 1, so its value is returned unchanged.
    return zone_->calendar(instant)->get(UCAL_DAY_OF_WEEK, status);
}

std::string LocalCalendar::formatted(WallTime instant, std::string_view pattern) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
        posixLocale(), status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("ICU date formatting data is missing");
    }
    return zone_->format(format, instant);
}

std::string LocalCalendar::shortTime(WallTime instant) const {
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, posixLocale()));
    // createTimeInstance takes no status; a null pointer is how it reports failure.
    if (!format) {
        throw std::runtime_error("ICU date formatting data is missing");
    }
    return zone_->format(*format, instant);
}

} // namespace kestrovane
