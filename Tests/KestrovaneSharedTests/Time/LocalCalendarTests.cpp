/*
 * Tests LocalCalendar with moments whose local date differs from the UTC date or whose day isn't
 * 24 hours long. LocalCalendar::current reads the zone from TZ once, so a ScopedEnvironment has to
 * be set up before it is called; LocalCalendar::make is given zone and locale directly.
 */
#include "KestrovaneShared/Time/LocalCalendar.hpp"

#include "Support/ScopedEnvironment.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono;
using kestrovane::test::ScopedEnvironment;

namespace {

// Builds the moment in UTC whatever TZ says, so the expected values don't move with the zone under
// test.
WallTime utc(year_month_day day, hours hour = 0h, minutes minute = 0min) {
    return WallTime(sys_days(day)) + hour + minute;
}

} // namespace

TEST(LocalCalendarTests, DaysStartAndAddInTheZoneOfTheMoment) {
    struct Case {
        const char* zone;
        WallTime instant;
        WallTime startOfDay;
        WallTime nextDay;
        int weekday;
    };
    // Weekdays count from Sunday as 1, so Thursday is 5 and Friday 6. Madrid is one hour ahead of
    // UTC in winter, so its 1 January starts at 23:00 UTC on 31 December.
    for (const auto& c : std::initializer_list<Case>{
             // 23:30 UTC on Thursday 31 December is already Friday 1 January in Madrid.
             {"UTC", utc(2026y / December / 31, 23h, 30min), utc(2026y / December / 31), utc(2027y / January / 1), 5},
             {"Europe/Madrid", utc(2026y / December / 31, 23h, 30min), utc(2026y / December / 31, 23h),
              utc(2027y / January / 1, 23h), 6},
             // Clocks go forward on 29 March 2026: that day has 23 hours, the next starts at 22:00 UTC.
             {"Europe/Madrid", utc(2026y / March / 29, 12h), utc(2026y / March / 28, 23h), utc(2026y / March / 29, 22h),
              1},
             // Havana moves its clocks at midnight on 8 March 2026: that day starts at 01:00,
             // and a day later is 01:00 again.
             {"America/Havana", utc(2026y / March / 8, 12h), utc(2026y / March / 8, 5h), utc(2026y / March / 9, 5h), 1},
         }) {
        ScopedEnvironment zone("TZ", c.zone);
        const auto calendar = LocalCalendar::current();
        EXPECT_EQ(calendar.startOfDay(c.instant), c.startOfDay) << c.zone;
        // Days are added on the calendar, not as 24 hours: in Madrid, 28 March 23:00 UTC leads to
        // 29 March 22:00 UTC, 23 hours later.
        EXPECT_EQ(calendar.addingDays(c.startOfDay, 1), c.nextDay) << c.zone;
        EXPECT_EQ(calendar.addingDays(c.nextDay, -1), c.startOfDay) << c.zone;
        EXPECT_EQ(calendar.weekday(c.instant), c.weekday) << c.zone;
    }
}

TEST(LocalCalendarTests, FormatsInEnglishInTheZoneReadWhenTheCalendarWasMade) {
    const auto instant = utc(2026y / December / 11, 15h, 45min);
    ScopedEnvironment madrid("TZ", "Europe/Madrid");
    const auto inMadrid = LocalCalendar::current();
    {
        // TZ changes while inMadrid still exists, and the checks after this block show that it
        // keeps its own zone. 15:45 UTC is 16:45 in Madrid, but 04:45 on the next day in Auckland.
        ScopedEnvironment auckland("TZ", "Pacific/Auckland");
        const auto inAuckland = LocalCalendar::current();
        EXPECT_EQ(inAuckland.formatted(instant, "EEEE, d MMM"), "Saturday, 12 Dec");
        EXPECT_EQ(inAuckland.shortTime(instant), "4:45\u202FAM");
    }
    EXPECT_EQ(inMadrid.formatted(instant, "EEEE, d MMM"), "Friday, 11 Dec");
    EXPECT_EQ(inMadrid.formatted(instant, "d MMM"), "11 Dec");
    EXPECT_EQ(inMadrid.shortTime(instant), "4:45\u202FPM");
}

TEST(LocalCalendarTests, APatternFormatterWritesManyDatesInItsZoneAndLocale) {
    const auto calendar = LocalCalendar::make("Asia/Tokyo", "de_DE");
    ASSERT_TRUE(calendar);
    const auto dayAndTime = calendar->patternFormatter("EEE d MMM HH:mm");
    // Tokyo is nine hours ahead, so 15:05 UTC is already 00:05 on Saturday.
    EXPECT_EQ(dayAndTime.string(utc(2026y / December / 11, 15h, 5min)), "Sa. 12 Dez. 00:05");
    EXPECT_EQ(dayAndTime.string(utc(2026y / December / 12, 1h)), "Sa. 12 Dez. 10:00");
    EXPECT_EQ(calendar->formatted(utc(2026y / December / 12, 1h), "EEE d MMM HH:mm"), "Sa. 12 Dez. 10:00");
}
