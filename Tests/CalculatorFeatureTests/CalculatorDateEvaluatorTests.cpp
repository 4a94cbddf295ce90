/*
 * Checks the date and time answers for fixed moments in two time zones. Each case sets TZ, hands
 * the evaluator a query and a moment, and compares the short value, the subtitle and the kind. The
 * moments are chosen so that Madrid and Auckland are on different calendar days, which shows that
 * the day is taken from the local zone and not from UTC.
 */
#include "CalculatorFeature/CalculatorDateEvaluator.hpp"

#include "Support/ScopedEnvironment.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono;
using kestrovane::test::ScopedEnvironment;

namespace {

// ICU 72's en_US_POSIX short time puts a narrow no-break space (U+202F) before AM and PM.
constexpr const char* nnbsp = "\u202F";

// Builds a moment from midnight UTC of the day plus the given time, independent of the zone that
// TZ names.
WallTime utc(year_month_day day, hours hour, minutes minute = 0min) {
    return WallTime(sys_days(day)) + hour + minute;
}

// One query asked at one moment in one zone, with both texts expected of the answer.
struct DateCase {
    const char* zone;
    WallTime now;
    const char* query;
    const char* value;
    const char* subtitle;
};

class DateAnswerTests : public ::testing::TestWithParam<DateCase> {};

// Friday 11 December 2026 at 15:45 UTC: still Friday in Madrid (16:45), in
// Auckland already Saturday 12 December (04:45).
const WallTime friday = utc(2026y / December / 11, 15h, 45min);
// 31 December 2026, 12:00 UTC, a Thursday everywhere from UTC-11 to UTC+11.
const WallTime newYearsEve = utc(2026y / December / 31, 12h);

} // namespace

TEST_P(DateAnswerTests, AnswersInTheZoneOfTheMoment) {
    const auto& c = GetParam();
    // Must stay alive across the call below, since the evaluator takes its zone from the
    // environment and has no parameter for it.
    ScopedEnvironment zone("TZ", c.zone);
    const auto answer = CalculatorDateEvaluator::evaluate(c.query, c.now);
    ASSERT_TRUE(answer) << c.zone << " " << c.query;
    EXPECT_EQ(answer->value, c.value) << c.zone << " " << c.query;
    EXPECT_EQ(answer->subtitle, c.subtitle) << c.zone << " " << c.query;
    EXPECT_EQ(answer->kind, CalculatorTemporalKind::date);
}

// A bare weekday means today or the nearest day after it, while "next" excludes today: on Friday
// the 11th, "friday" is the 11th and "next friday" the 18th. For any other day "next" adds no
// week, so "proxima sabado" is the 12th. At newYearsEve Auckland is already on 1 January, so
// "manana" gives 2 January there.
INSTANTIATE_TEST_SUITE_P(
    TwoZones, DateAnswerTests,
    ::testing::Values(DateCase{"Europe/Madrid", friday, "today", "11 Dec", "Friday, 11 Dec"},
                      DateCase{"Europe/Madrid", friday, "hoy", "11 Dec", "Friday, 11 Dec"},
                      DateCase{"Europe/Madrid", friday, "date", "11 Dec", "Friday, 11 Dec"},
                      DateCase{"Europe/Madrid", friday, "tomorrow", "12 Dec", "Saturday, 12 Dec"},
                      DateCase{"Europe/Madrid", friday, "manana", "12 Dec", "Saturday, 12 Dec"},
                      DateCase{"Europe/Madrid", friday, "ayer", "10 Dec", "Thursday, 10 Dec"},
                      DateCase{"Europe/Madrid", friday, "friday", "11 Dec", "Friday, 11 Dec"},
                      DateCase{"Europe/Madrid", friday, "next friday", "18 Dec", "Friday, 18 Dec"},
                      DateCase{"Europe/Madrid", friday, "monday", "14 Dec", "Monday, 14 Dec"},
                      DateCase{"Europe/Madrid", friday, "thursday", "17 Dec", "Thursday, 17 Dec"},
                      DateCase{"Europe/Madrid", friday, "proxima sabado", "12 Dec", "Saturday, 12 Dec"},
                      DateCase{"Europe/Madrid", friday, "proximo   domingo", "13 Dec", "Sunday, 13 Dec"},
                      DateCase{"Europe/Madrid", friday, "miercoles", "16 Dec", "Wednesday, 16 Dec"},
                      DateCase{"Europe/Madrid", newYearsEve, "tomorrow", "1 Jan", "Friday, 1 Jan"},
                      DateCase{"Pacific/Auckland", friday, "today", "12 Dec", "Saturday, 12 Dec"},
                      DateCase{"Pacific/Auckland", friday, "yesterday", "11 Dec", "Friday, 11 Dec"},
                      DateCase{"Pacific/Auckland", friday, "saturday", "12 Dec", "Saturday, 12 Dec"},
                      DateCase{"Pacific/Auckland", friday, "next saturday", "19 Dec", "Saturday, 19 Dec"},
                      DateCase{"Pacific/Auckland", friday, "friday", "18 Dec", "Friday, 18 Dec"},
                      DateCase{"Pacific/Auckland", newYearsEve, "manana", "2 Jan", "Saturday, 2 Jan"}));

TEST(CalculatorDateEvaluatorTests, TheTimeIsTheShortTimeWithTheWeekdayLine) {
    struct TimeCase {
        const char* zone;
        std::string value;
    };
    // 15:45 UTC in December is 16:45 in Madrid and 04:45 the next day in Auckland, so the digits
    // agree and only the AM or PM mark and the day tell the zones apart.
    for (const auto& c : std::initializer_list<TimeCase>{
             {"Europe/Madrid", std::string("4:45") + nnbsp + "PM"},
             {"Pacific/Auckland", std::string("4:45") + nnbsp + "AM"},
         }) {
        ScopedEnvironment zone("TZ", c.zone);
        for (const auto* query : {"now", "time", "hora", "ahora"}) {
            const auto answer = CalculatorDateEvaluator::evaluate(query, friday);
            ASSERT_TRUE(answer) << query;
            EXPECT_EQ(answer->value, c.value);
            EXPECT_EQ(answer->kind, CalculatorTemporalKind::time);
        }
        const auto expectedDay =
            std::string_view(c.zone) == "Europe/Madrid" ? "Friday, 11 Dec, " : "Saturday, 12 Dec, ";
        // The subtitle is the day line followed by the same short time as the value, with its
        // narrow space included.
        EXPECT_EQ(CalculatorDateEvaluator::evaluate("now", friday)->subtitle, expectedDay + c.value);
    }
}

TEST(CalculatorDateEvaluatorTests, OnlyAWholeQueryThatNamesADayAnswers) {
    ScopedEnvironment zone("TZ", "Europe/Madrid");
    // The evaluator doesn't fold case, so "Tomorrow" fails here; callers pass lower-case text.
    // Words before or after the day, "next" without a day and the reversed "monday next" are
    // refused as well, though several spaces between "next" and the day are allowed.
    for (const auto* query : {"tomorrow please", "next", "proximo", "next week monday", "el proximo lunes",
                              "monday next", "", "Tomorrow", "next  ", "2+2"}) {
        EXPECT_FALSE(CalculatorDateEvaluator::evaluate(query, friday)) << query;
    }
}

TEST(CalculatorDateEvaluatorTests, AZoneChangedWhileRunningIsFollowed) {
    // Held in an optional so that the zone can be replaced in the middle of the test.
    std::optional<ScopedEnvironment> zone(std::in_place, "TZ", "Europe/Madrid");
    EXPECT_EQ(CalculatorDateEvaluator::evaluate("today", friday)->value, "11 Dec");
    // emplace destroys the old guard before it builds the new one, so the two never overlap. A
    // zone remembered from the first call would make the next line give 11 Dec again.
    zone.emplace("TZ", "Pacific/Auckland");
    EXPECT_EQ(CalculatorDateEvaluator::evaluate("today", friday)->value, "12 Dec");
}
