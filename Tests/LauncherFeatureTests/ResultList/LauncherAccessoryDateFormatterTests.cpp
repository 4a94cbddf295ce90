/*
 * Checks the short date text of a result row: an age such as "5m" within the same day, then a
 * weekday, a month and day, or a year as the date moves away from the reference. The helpers build
 * instants from local clock times and a formatter for one zone and locale. Each check passes its
 * own reference time, so the results do not depend on when the tests run.
 */
#include "LauncherFeature/ResultList/LauncherAccessoryDateFormatter.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace kestrovane {
namespace {

using namespace std::chrono;

// A wall time of a zone `utcOffset` hours ahead of UTC.
WallTime local(year_month_day day, hours hour, minutes minute, hours utcOffset, seconds second = {}) {
    // Taking the offset away turns the local clock time into a UTC instant: noon with hours(9) is
    // 03:00 UTC, with hours(-5) 17:00 UTC.
    return time_point_cast<WallTime::duration>(sys_days(day) + hour + minute + second - utcOffset);
}

LauncherAccessoryDateFormatter formatter(const char* zone, const char* locale) {
    auto calendar = LocalCalendar::make(zone, locale);
    EXPECT_TRUE(calendar) << zone;
    return {std::move(*calendar), [] { return WallTime{}; }};
}

TEST(LauncherAccessoryDateFormatterTests, DescribesADateAgainstTheReferenceInEachZoneAndLocale) {
    constexpr auto december10 = 2026y / December / 10;
    const struct {
        const char* zone;
        // Fixed offsets suffice because the dates used lie in December and January, when New York
        // is on standard time.
        hours offset;
    } zones[] = {{"Asia/Tokyo", hours(9)}, {"America/New_York", hours(-5)}};
    for (const auto& [zone, offset] : zones) {
        for (const char* locale : {"en_US", "de_DE"}) {
            const auto dates = formatter(zone, locale);
            const auto noon = local(december10, hours(12), {}, offset);
            // Ages round down, so 3599 seconds are "59m". The calendar day goes before the age:
            // 23:59 and 00:01 are two minutes apart yet give the weekday form. A different year
            // goes before both, so a date 21 hours earlier reads "2025". The weekday form covers
            // six days back; the seventh takes month and day.
            const struct {
                WallTime date;
                WallTime reference;
                std::string text;
            } cases[] = {
                {noon - seconds(59), noon, "now"},
                {noon - seconds(60), noon, "1m"},
                {noon - seconds(3599), noon, "59m"},
                {noon - seconds(3600), noon, "1h"},
                {noon + hours(6), noon, "now"}, // later the same day
                {local(2026y / December / 9, hours(23), minutes(59), offset), local(december10, {}, minutes(1), offset),
                 dates.formatted(noon - days(1), "EEE d")},
                {noon - days(6), noon, dates.formatted(noon - days(6), "EEE d")},
                {noon - days(7), noon, dates.formatted(noon - days(7), "MMM d")},
                {noon + days(3), noon, dates.formatted(noon + days(3), "EEE d")},
                {local(2025y / December / 31, hours(12), {}, offset), local(2026y / January / 1, hours(9), {}, offset),
                 "2025"},
            };
            for (const auto& c : cases) {
                EXPECT_EQ(dates.string(c.date, c.reference), c.text) << zone << " " << locale;
            }
        }
    }
}

TEST(LauncherAccessoryDateFormatterTests, TheZoneDecidesWhatIsTheSameDay) {
    // The instants are 14:00 and 04:00 UTC. In Tokyo they are 23:00 and 13:00 of one day, in New
    // York 09:00 and 23:00 of the day before.
    const auto reference = local(2026y / December / 10, hours(14), {}, hours(0));
    const auto earlier = reference - hours(10);
    EXPECT_EQ(formatter("Asia/Tokyo", "en_US").string(earlier, reference), "10h");
    const auto newYork = formatter("America/New_York", "en_US");
    EXPECT_EQ(newYork.string(earlier, reference), newYork.formatted(earlier, "EEE d"));
}

TEST(LauncherAccessoryDateFormatterTests, TheLocaleOrdersAndNamesTheFields) {
    const auto date = local(2026y / December / 3, hours(12), {}, hours(0));
    EXPECT_EQ(formatter("UTC", "en_US").formatted(date, "MMM d"), "Dec 3");
    EXPECT_EQ(formatter("UTC", "de_DE").formatted(date, "MMM d"), "3. Dez.");
    // The pattern only names the wanted fields; their order and punctuation come from the locale,
    // hence the day before the weekday here.
    EXPECT_EQ(formatter("UTC", "en_US").formatted(date, "EEE d"), "3 Thu");
    EXPECT_EQ(formatter("UTC", "de_DE").formatted(date, "EEE d"), "Do., 3.");
}

TEST(LauncherAccessoryDateFormatterTests, AnUnknownZoneMakesNoCalendar) {
    EXPECT_FALSE(LocalCalendar::make("Mars/Olympus", "en_US"));
}

} // namespace
} // namespace kestrovane
