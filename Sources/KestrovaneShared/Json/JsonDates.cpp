/*
 * Converts WallTime to and from ISO-8601 text and seconds counted from 2001. The text parser walks
 * one offset through the string: the small helpers move it only past what they accept, so each
 * step begins where the last success ended. Separators and numbers are gathered first and judged
 * together, then date, time of day and zone are folded into seconds since 1970. The readers in
 * decoding take a string or number from the JSON value and turn an empty result into a
 * dataCorrupted error.
 */
#include "KestrovaneShared/Json/JsonDates.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace kestrovane {
namespace {

using namespace std::chrono;

// Reads exactly `count` digits at `offset`, advancing it.
std::optional<int> digits(std::string_view text, std::size_t& offset, std::size_t count) {
    // On failure offset stays where it was, because it moves only after the last digit is
    // accepted.
    if (offset + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t index = offset; index < offset + count; ++index) {
        if (text[index] < '0' || text[index] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[index] - '0');
    }
    offset += count;
    return value;
}

// Consumes one character if it is among those listed; at the end of the text it returns false and
// moves nothing.
bool expect(std::string_view text, std::size_t& offset, std::string_view characters) {
    if (offset < text.size() && characters.find(text[offset]) != std::string_view::npos) {
        ++offset;
        return true;
    }
    return false;
}

// The zone designator at the end: "Z" or a signed offset, as minutes east of UTC.
std::optional<int> zoneOffsetMinutes(std::string_view text, std::size_t offset) {
    if (expect(text, offset, "Zz")) {
        return offset == text.size() ? std::optional(0) : std::nullopt;
    }
    if (offset >= text.size() || (text[offset] != '+' && text[offset] != '-')) {
        return std::nullopt;
    }
    const int sign = text[offset++] == '-' ? -1 : 1;
    const auto hours = digits(text, offset, 2);
    int minutes = 0;
    if (offset < text.size()) {
        // The colon is optional, but once anything follows the hours, two minute digits must:
        // "+02" and "+0230" pass, "+02:" does not.
        expect(text, offset, ":");
        const auto parsed = digits(text, offset, 2);
        if (!parsed) {
            return std::nullopt;
        }
        minutes = *parsed;
    }
    if (!hours || *hours > 23 || minutes > 59 || offset != text.size()) {
        return std::nullopt;
    }
    return sign * (*hours * 60 + minutes);
}

} // namespace

std::string iso8601String(WallTime date, FractionalSeconds fraction) {
    // Floor, not truncation, keeps the time of day positive before 1970: one millisecond before
    // the epoch becomes 1969-12-31 23:59:59.999.
    const auto day = floor<days>(date);
    const year_month_day calendar(day);
    const hh_mm_ss time(floor<milliseconds>(date - day));
    auto text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(calendar.year()),
                            static_cast<unsigned>(calendar.month()), static_cast<unsigned>(calendar.day()),
                            time.hours().count(), time.minutes().count(), time.seconds().count());
    if (fraction == FractionalSeconds::milliseconds) {
        text += fmt::format(".{:03}", time.subseconds().count());
    }
    return text + "Z";
}

std::optional<WallTime> dateFromIso8601(std::string_view text) {
    std::size_t offset = 0;
    const auto yearValue = digits(text, offset, 4);
    const bool dateSeparator = expect(text, offset, "-");
    const auto monthValue = digits(text, offset, 2);
    // Each flag includes the one before it, so secondSeparator alone tells whether all five
    // separators were found.
    const bool daySeparator = dateSeparator && expect(text, offset, "-");
    const auto dayValue = digits(text, offset, 2);
    const bool timeSeparator = daySeparator && expect(text, offset, "Tt");
    const auto hourValue = digits(text, offset, 2);
    const bool minuteSeparator = timeSeparator && expect(text, offset, ":");
    const auto minuteValue = digits(text, offset, 2);
    const bool secondSeparator = minuteSeparator && expect(text, offset, ":");
    const auto secondValue = digits(text, offset, 2);
    if (!secondSeparator || !yearValue || !monthValue || !dayValue || !hourValue || !minuteValue || !secondValue) {
        return std::nullopt;
    }
    nanoseconds subseconds{0};
    if (expect(text, offset, ".,")) {
        const auto start = offset;
        // The first digit is worth 100,000,000 ns and each next one a tenth of that: ".25" adds
        // 200,000,000 and 50,000,000. After nine digits scale is 0, so further digits are read but
        // add nothing.
        std::int64_t scale = 100'000'000;
        while (offset < text.size() && text[offset] >= '0' && text[offset] <= '9') {
            subseconds += nanoseconds((text[offset] - '0') * scale);
            scale /= 10;
            ++offset;
        }
        if (offset == start) {
            return std::nullopt;
        }
    }
    // The zone is subtracted below, since it counts minutes east of UTC: 10:00+02:00 becomes 08:00
    // UTC.
    const auto zone = zoneOffsetMinutes(text, offset);
    const year_month_day calendar(year(*yearValue), month(static_cast<unsigned>(*monthValue)),
                                  day(static_cast<unsigned>(*dayValue)));
    // The ok test refuses dates such as 30 February; hour 24 and second 60 are refused too.
    if (!zone || !calendar.ok() || *hourValue > 23 || *minuteValue > 59 || *secondValue > 59) {
        return std::nullopt;
    }
    // Whole seconds cannot overflow for any four-digit year; WallTime's nanoseconds
    // hold only about 1678 to 2262, so later and earlier dates are refused.
    const seconds sinceEpoch = sys_days(calendar).time_since_epoch() + hours(*hourValue) +
                               minutes(*minuteValue - *zone) + seconds(*secondValue);
    // The second held back leaves room for the fraction added in the last step, which stays below
    // one second.
    constexpr auto limit = duration_cast<seconds>(WallTime::duration::max()) - seconds(1);
    if (sinceEpoch > limit || sinceEpoch < -limit) {
        return std::nullopt;
    }
    return WallTime(duration_cast<WallTime::duration>(sinceEpoch)) + subseconds;
}

double secondsSinceReferenceDate(WallTime date) {
    return duration<double>(date - referenceDate).count();
}

std::optional<WallTime> dateFromSecondsSinceReferenceDate(double seconds) {
    const double nanosecondsSinceReference = std::round(seconds * 1e9);
    const double limit = 9.2e18 - 978307200e9; // keeps the result inside WallTime's range
    // NaN compares false with the limit, so the finite test is what refuses it. Both tests must
    // precede the cast, which is undefined for a double outside the integer's range.
    if (!std::isfinite(nanosecondsSinceReference) || std::fabs(nanosecondsSinceReference) > limit) {
        return std::nullopt;
    }
    return referenceDate + nanoseconds(static_cast<std::int64_t>(nanosecondsSinceReference));
}

namespace decoding {

WallTime iso8601Date(const nlohmann::json& value, std::string_view name) {
    const auto date = dateFromIso8601(string(value, name));
    if (!date) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted,
                                fmt::format("The value of \"{}\" is not an ISO-8601 date.", name));
    }
    return *date;
}

WallTime referenceDateSeconds(const nlohmann::json& value, std::string_view name) {
    const auto date = dateFromSecondsSinceReferenceDate(number(value, name));
    if (!date) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted,
                                fmt::format("The value of \"{}\" is not a date.", name));
    }
    return *date;
}

} // namespace decoding
} // namespace kestrovane
