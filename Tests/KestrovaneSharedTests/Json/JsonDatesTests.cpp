/*
 * Checks conversion between points in time and two JSON forms: ISO 8601 text and seconds counted
 * from the start of 2001. The plain converters give nullopt for input they cannot represent, while
 * the decoding helpers used for JSON members throw a JsonDecodingError.
 */
#include "KestrovaneShared/Json/JsonDates.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace std::chrono;

namespace {
WallTime utc(int y, unsigned m, unsigned d, int hh, int mm, int ss, milliseconds ms = {}) {
    return WallTime(sys_days(year(y) / m / d)) + hours(hh) + minutes(mm) + seconds(ss) + ms;
}
} // namespace

TEST(JsonDatesTests, WritesIso8601InUtcWithAndWithoutMilliseconds) {
    // The extra 999 microseconds show that finer digits are cut off, not rounded: 89.999 ms is
    // written as .089.
    const auto date = utc(2026, 3, 4, 5, 6, 7, milliseconds(89)) + microseconds(999);
    EXPECT_EQ(iso8601String(date), "2026-03-04T05:06:07Z");
    EXPECT_EQ(iso8601String(date, FractionalSeconds::milliseconds), "2026-03-04T05:06:07.089Z");
    // This lies half a second before 1970, a negative count. Rounding towards zero would move it
    // into the next second, so the seconds must round down.
    EXPECT_EQ(iso8601String(utc(1969, 12, 31, 23, 59, 59, milliseconds(500)), FractionalSeconds::milliseconds),
              "1969-12-31T23:59:59.500Z");
}

TEST(JsonDatesTests, ReadsIso8601WithFractionsAndOffsets) {
    struct Case {
        std::string text;
        std::optional<WallTime> expected;
    };
    const auto base = utc(2026, 3, 4, 5, 6, 7);
    // Offsets are subtracted to reach UTC: 07:06:07+02:00 is 05:06:07, and 23:36:07-0530 falls on
    // the next day at the same time. The last rows mark the range: a 64-bit nanosecond count from
    // 1970 ends on 2262-04-11, so later dates give nullopt instead of overflowing.
    const std::vector<Case> cases = {
        {"2026-03-04T05:06:07Z", base},
        {"2026-03-04t05:06:07z", base},
        {"2026-03-04T05:06:07.25Z", base + milliseconds(250)},
        {"2026-03-04T05:06:07.123456789Z", base + nanoseconds(123456789)},
        {"2026-03-04T07:06:07+02:00", base},
        {"2026-03-03T23:36:07-0530", base},
        {"2026-03-04T06:06:07+01", base},
        {"2024-02-29T00:00:00Z", utc(2024, 2, 29, 0, 0, 0)},
        {"2026-02-29T00:00:00Z", std::nullopt},
        {"2026-03-04T24:00:00Z", std::nullopt},
        {"2026-03-04T05:06:07", std::nullopt},
        {"2026-03-04T05:06:07.Z", std::nullopt},
        {"2026-03-04T05:06:07Zjunk", std::nullopt},
        {"2026-03-04T05:06:07+2:00", std::nullopt},
        {"2026-03-04", std::nullopt},
        {"", std::nullopt},
        {"2261-12-31T23:59:59Z", utc(2261, 12, 31, 23, 59, 59)},
        {"1678-01-01T00:00:00Z", utc(1678, 1, 1, 0, 0, 0)},
        {"9999-12-31T23:59:59Z", std::nullopt},
        {"0001-01-01T00:00:00Z", std::nullopt},
        {"2262-04-12T00:00:00Z", std::nullopt},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(dateFromIso8601(item.text), item.expected) << item.text;
    }
}

TEST(JsonDatesTests, ReferenceDateSecondsCountFrom2001) {
    EXPECT_EQ(referenceDate, utc(2001, 1, 1, 0, 0, 0));
    EXPECT_DOUBLE_EQ(secondsSinceReferenceDate(utc(2001, 1, 2, 0, 0, 0, milliseconds(500))), 86400.5);
    EXPECT_DOUBLE_EQ(secondsSinceReferenceDate(utc(2000, 12, 31, 0, 0, 0)), -86400.0);
    EXPECT_EQ(dateFromSecondsSinceReferenceDate(86400.5), utc(2001, 1, 2, 0, 0, 0, milliseconds(500)));
    const auto now = utc(2026, 5, 6, 7, 8, 9, milliseconds(123));
    const auto roundTrip = dateFromSecondsSinceReferenceDate(secondsSinceReferenceDate(now));
    ASSERT_TRUE(roundTrip.has_value());
    // A double near 800 million seconds has steps of about 0.12 microseconds, so an exact match
    // cannot be expected.
    EXPECT_LT(std::chrono::abs(*roundTrip - now), microseconds(1));
    // Converting a huge value or NaN to an integer count would be undefined, so both must be
    // rejected beforehand.
    EXPECT_EQ(dateFromSecondsSinceReferenceDate(1e300), std::nullopt);
    EXPECT_EQ(dateFromSecondsSinceReferenceDate(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST(JsonDatesTests, MemberReadersReportBadDates) {
    EXPECT_EQ(decoding::iso8601Date("2026-03-04T05:06:07Z", "at"), utc(2026, 3, 4, 5, 6, 7));
    EXPECT_EQ(decoding::referenceDateSeconds(0, "at"), referenceDate);
    // Caught by hand to inspect the error's kind; ADD_FAILURE covers the case where nothing is
    // thrown.
    try {
        (void)decoding::iso8601Date("yesterday", "at");
        ADD_FAILURE();
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.kind(), JsonDecodingError::Kind::dataCorrupted);
    }
    // A number inside a string is not converted.
    EXPECT_THROW((void)decoding::referenceDateSeconds("0", "at"), JsonDecodingError);
}
