/*
 * Checks the order in which the calculator tries its kinds of answer: dates and times, then
 * arithmetic, then colours. Each query passes through one helper with a fixed moment, and colour
 * detection is off unless a test asks for it.
 */
#include "CalculatorFeature/CalculatorEngine.hpp"

#include "Support/ScopedEnvironment.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono;

namespace {

const WallTime fridayAfternoon = WallTime(sys_days(2026y / December / 11)) + 15h + 45min;

std::optional<CalculatorResult> evaluate(std::string_view text, bool colors = false) {
    return CalculatorEngine::evaluate(text, fridayAfternoon, {.isColorDetectionEnabled = colors});
}

} // namespace

TEST(CalculatorEngineTests, DatesComeBeforeArithmeticAndColoursLast) {
    // Pins the zone, so that 15:45 UTC falls on 11 December and "tomorrow" on the 12th on any
    // machine.
    kestrovane::test::ScopedEnvironment zone("TZ", "UTC");

    const auto arithmetic = evaluate("  What is 2+2?  ");
    ASSERT_TRUE(arithmetic);
    // The query keeps two forms: the trimmed text as typed, and a lower-case one without the
    // question mark.
    EXPECT_EQ(*arithmetic, (CalculatorResult{CalculatorResult::Arithmetic{{"What is 2+2?", "what is 2+2"}, "4"}}));

    const auto tomorrow = evaluate("MAÑANA");
    ASSERT_TRUE(tomorrow);
    const auto* temporal = std::get_if<CalculatorResult::Temporal>(&tomorrow->answer);
    ASSERT_TRUE(temporal);
    EXPECT_EQ(temporal->result.value, "12 Dec");
    EXPECT_EQ(tomorrow->query().rawValue, "MAÑANA");

    // "time" is the time; a calculation with "times" is arithmetic.
    EXPECT_TRUE(std::holds_alternative<CalculatorResult::Temporal>(evaluate("time")->answer));
    EXPECT_EQ(std::get<CalculatorResult::Arithmetic>(evaluate("5 times 3")->answer).value, "15");
    EXPECT_EQ(std::get<CalculatorResult::Arithmetic>(evaluate("100%", true)->answer).value, "1");
    // Starts like a hex colour, but arithmetic is tried first and computes 12 - 34.
    EXPECT_EQ(std::get<CalculatorResult::Arithmetic>(evaluate("#12-34", true)->answer).value, "-22");
}

TEST(CalculatorEngineTests, ColoursAnswerOnlyWithDetectionOnAndFromTheUnfoldedText) {
    for (const auto* text : {"#FF0000", "red", "Colour Red"}) {
        EXPECT_FALSE(evaluate(text)) << text;
        const auto result = evaluate(text, true);
        ASSERT_TRUE(result) << text;
        const auto* color = std::get_if<CalculatorResult::Color>(&result->answer);
        ASSERT_TRUE(color) << text;
        // The source text keeps its capitals, which the folded form would have lost.
        EXPECT_EQ(color->interpretation.sourceText, text);
        EXPECT_EQ(color->interpretation.displayName, "Red");
    }
}

TEST(CalculatorEngineTests, QueriesWithoutAnAnswerGiveNothing) {
    // A bare number such as "42" is no calculation, even with colours on.
    for (const auto* text : {"", "   ", "?", "5 = ?", "hello", "42"}) {
        EXPECT_FALSE(evaluate(text, true)) << text;
    }
}
