/*
 * Does calendar-day arithmetic and writes dates through ICU, converting between WallTime and ICU's
 * millisecond doubles at the edges. A Zone holds the time zone and locale the operations draw on:
 * day operations build a new calendar from it, text operations a formatter. PatternFormatter takes
 * its own copies of both, so it may outlive the calendar that made it. A failed ICU computation
 * gives an empty optional where the method returns one; missing data for calendars or formatters
 * throws.
 */
#include "KestrovaneShared/Time/LocalCalendar.hpp"

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace kestrovane {
namespace {

const icu::Locale& posixLocale() {
    static const icu::Locale locale("en_US_POSIX");
    return locale;
}

// UDate counts milliseconds since 1970 as a double: 1.5 seconds after the epoch is 1500.0.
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

icu::UnicodeString fromUTF8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// The POSIX locale variables name the user's locale for dates as "nb_NO.UTF-8@euro";
// ICU wants "nb_NO". Unset, "C" and "POSIX" mean the fixed English locale.
icu::Locale userDateLocale() {
    // The first variable that is set and not empty decides, and later ones are not consulted:
    // LC_ALL="C" with LANG="nb_NO.UTF-8" gives the fixed English locale.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string name(value);
        // With neither mark present, find_first_of gives npos and substr keeps the whole name.
        name = name.substr(0, name.find_first_of(".@"));
        if (name.empty() || name == "C" || name == "POSIX") {
            break;
        }
        return icu::Locale(name.c_str());
    }
    return posixLocale();
}

} // namespace

struct LocalCalendar::Zone {
    std::unique_ptr<icu::TimeZone> timeZone;
    icu::Locale locale;

    // A fresh calendar per operation: ICU calendars change as they compute.
    [[nodiscard]] std::unique_ptr<icu::GregorianCalendar> calendar(WallTime instant) const {
        UErrorCode status = U_ZERO_ERROR;
        auto result = std::make_unique<icu::GregorianCalendar>(*timeZone, locale, status);
        // A wall time skipped by a forward zone change resolves to the first valid moment after
        // the gap: where clocks jump from 00:00 to 01:00, midnight becomes 01:00. startOfDay
        // relies on this.
        result->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
        result->setTime(icuDate(instant), status);
        // ICU calls do nothing once the status holds a failure, so one check covers both the
        // constructor and setTime.
        if (U_FAILURE(status)) {
            throw std::runtime_error("ICU calendar data is missing");
        }
        return result;
    }

    [[nodiscard]] std::string format(icu::DateFormat& format, WallTime instant) const {
        // A new formatter starts in ICU's default zone, which may differ from this one.
        // setTimeZone copies the zone, so the Zone keeps its own.
        format.setTimeZone(*timeZone);
        icu::UnicodeString text;
        format.format(icuDate(instant), text);
        return toUTF8(text);
    }
};

// The special members are defined here because unique_ptr needs the complete Zone to delete it,
// and the header only declares that type. A moved-from calendar holds no Zone and may only be
// assigned to or destroyed.
LocalCalendar::LocalCalendar(std::unique_ptr<Zone> zone) : zone_(std::move(zone)) {}
LocalCalendar::LocalCalendar(LocalCalendar&&) noexcept = default;
LocalCalendar& LocalCalendar::operator=(LocalCalendar&&) noexcept = default;
LocalCalendar::~LocalCalendar() = default;

LocalCalendar LocalCalendar::current() {
    // ICU's default zone is read once per process; detecting the host zone is not.
    return LocalCalendar(std::make_unique<Zone>(
        Zone{std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone()), posixLocale()}));
}

LocalCalendar LocalCalendar::currentForUser() {
    return LocalCalendar(std::make_unique<Zone>(
        Zone{std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone()), userDateLocale()}));
}

std::optional<LocalCalendar> LocalCalendar::make(std::string_view zoneID, std::string_view localeID) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(fromUTF8(zoneID)));
    // ICU answers an ID it does not know with its "unknown" zone, which behaves like GMT, not with
    // null, so the result has to be compared.
    if (*zone == icu::TimeZone::getUnknown()) {
        return std::nullopt;
    }
    return LocalCalendar(std::make_unique<Zone>(Zone{std::move(zone), icu::Locale(std::string(localeID).c_str())}));
}

std::optional<WallTime> LocalCalendar::startOfDay(WallTime instant) const {
    const auto calendar = zone_->calendar(instant);
    // set() only records the fields; getTime() below works out the instant once all four are zero,
    // so 14:35:20.125 goes back to 00:00 of the same local date.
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
    // Adding to the date field keeps the wall time, where adding 86,400 seconds would not: noon to
    // noon across a one-hour spring change is 23 hours.
    calendar->add(UCAL_DATE, days, status);
    const auto result = calendar->getTime(status);
    return U_SUCCESS(status) ? std::optional(wallTime(result)) : std::nullopt;
}

int LocalCalendar::weekday(WallTime instant) const {
    UErrorCode status = U_ZERO_ERROR;
    return zone_->calendar(instant)->get(UCAL_DAY_OF_WEEK, status);
}

int LocalCalendar::year(WallTime instant) const {
    UErrorCode status = U_ZERO_ERROR;
    return zone_->calendar(instant)->get(UCAL_EXTENDED_YEAR, status);
}

bool LocalCalendar::isSameDay(WallTime first, WallTime second) const {
    const auto firstDay = startOfDay(first);
    // Without the first test, two failed computations would compare as equal empty optionals and
    // count as the same day.
    return firstDay && firstDay == startOfDay(second);
}

std::optional<int> LocalCalendar::daysBetween(WallTime from, WallTime to) const {
    const auto fromDay = startOfDay(from);
    const auto toDay = startOfDay(to);
    if (!fromDay || !toDay) {
        return std::nullopt;
    }
    // Measuring between day starts counts dates, not elapsed time: Monday 23:00 to Tuesday 01:00
    // is 1 day, though two hours pass. An earlier `to` day gives a negative count.
    const auto calendar = zone_->calendar(*fromDay);
    UErrorCode status = U_ZERO_ERROR;
    const int days = calendar->fieldDifference(icuDate(*toDay), UCAL_DATE, status);
    return U_SUCCESS(status) ? std::optional(days) : std::nullopt;
}

std::string LocalCalendar::formattedFromTemplate(WallTime instant, std::string_view dateTemplate) const {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(zone_->locale, status));
    // The generator is used only on success. A failed status passes on through the constructor
    // below to the single check after it.
    const auto pattern =
        U_SUCCESS(status) ? generator->getBestPattern(fromUTF8(dateTemplate), status) : icu::UnicodeString();
    icu::SimpleDateFormat format(pattern, zone_->locale, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("ICU date formatting data is missing");
    }
    return zone_->format(format, instant);
}

// The ICU formatter is made on the first text: making one loads the locale's number and
// currency data, which a formatter that is never used should not keep resident.
struct LocalCalendar::PatternFormatter::Format {
    Format(icu::UnicodeString pattern, const Zone& zone)
        : pattern(std::move(pattern)), timeZone(zone.timeZone->clone()), locale(zone.locale) {}

    const icu::SimpleDateFormat& formatter() {
        // If creation throws, the flag stays unset and the next text tries again; the zone is
        // still held then, because it is released only after the check.
        std::call_once(made, [this] {
            UErrorCode status = U_ZERO_ERROR;
            auto created = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
            if (U_FAILURE(status)) {
                throw std::runtime_error("ICU date formatting data is missing");
            }
            // The formatter takes ownership of the raw pointer, so timeZone is null from here on
            // and must not be read again.
            created->adoptTimeZone(timeZone.release());
            format = std::move(created);
        });
        return *format;
    }

    icu::UnicodeString pattern;
    std::unique_ptr<icu::TimeZone> timeZone;
    icu::Locale locale;
    std::once_flag made;
    std::unique_ptr<icu::SimpleDateFormat> format;
};

LocalCalendar::PatternFormatter::PatternFormatter(std::unique_ptr<Format> format) : format_(std::move(format)) {}
LocalCalendar::PatternFormatter::PatternFormatter(PatternFormatter&&) noexcept = default;
LocalCalendar::PatternFormatter& LocalCalendar::PatternFormatter::operator=(PatternFormatter&&) noexcept = default;
LocalCalendar::PatternFormatter::~PatternFormatter() = default;

std::string LocalCalendar::PatternFormatter::string(WallTime instant) const {
    icu::UnicodeString text;
    // The first call builds the formatter even though this method is const, since constness does
    // not reach through the unique_ptr.
    format_->formatter().format(icuDate(instant), text);
    return toUTF8(text);
}

LocalCalendar::PatternFormatter LocalCalendar::patternFormatter(std::string_view pattern) const {
    return PatternFormatter(std::make_unique<PatternFormatter::Format>(fromUTF8(pattern), *zone_));
}

std::string LocalCalendar::formatted(WallTime instant, std::string_view pattern) const {
    // Builds and discards a formatter on each call; keep a PatternFormatter when the same pattern
    // is written repeatedly.
    return patternFormatter(pattern).string(instant);
}

std::string LocalCalendar::shortTime(WallTime instant) const {
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, zone_->locale));
    // This factory takes no status argument and reports failure by a null pointer.
    if (!format) {
        throw std::runtime_error("ICU date formatting data is missing");
    }
    return zone_->format(*format, instant);
}

std::string LocalCalendar::mediumDateShortTime(WallTime instant) const {
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, zone_->locale));
    if (!format) {
        throw std::runtime_error("ICU date formatting data is missing");
    }
    return zone_->format(*format, instant);
}

std::string LocalCalendar::relativeText(WallTime instant, WallTime now) const {
    struct Unit {
        std::int64_t seconds;
        URelativeDateTimeUnit unit;
    };
    // Largest first, because the search takes the first unit that fits: one second short of a week
    // reaches only the day entry and reads as 6 days.
    static constexpr Unit units[] = {{604'800, UDAT_REL_UNIT_WEEK},
                                     {86'400, UDAT_REL_UNIT_DAY},
                                     {3'600, UDAT_REL_UNIT_HOUR},
                                     {60, UDAT_REL_UNIT_MINUTE},
                                     {1, UDAT_REL_UNIT_SECOND}};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(instant - now).count();
    const auto magnitude = seconds < 0 ? -seconds : seconds;
    // Under a second reads in seconds too ("in 0 seconds").
    const auto found = std::find_if(std::begin(units), std::end(units),
                                    [&](const Unit& candidate) { return magnitude >= candidate.seconds; });
    const auto& unit = found == std::end(units) ? units[4] : *found;
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter format(zone_->locale, nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE,
                                          status);
    icu::UnicodeString text;
    // Integer division drops the remainder and keeps the sign: 90 minutes ago is -5400 / 3600 =
    // -1, "1 hour ago". formatNumeric keeps to numbers, so a day back is "1 day ago", not
    // "yesterday".
    format.formatNumeric(static_cast<double>(seconds / unit.seconds), unit.unit, text, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("ICU relative date formatting data is missing");
    }
    std::string utf8;
    return text.toUTF8String(utf8);
}

} // namespace kestrovane
