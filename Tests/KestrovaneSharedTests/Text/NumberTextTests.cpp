/*
 * Fixes the text forms of numbers in both directions: doubleText and decimalText write them, while
 * parseDouble, parseInteger and parseCDouble read them. The parsers return an empty optional for
 * text that isn't wholly a number. The two parsers of doubles differ in what they take:
 * parseCDouble accepts a leading plus and lets an overflow become infinity, where parseDouble
 * refuses both.
 */
#include "KestrovaneShared/Text/NumberText.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace kestrovane;

TEST(NumberTextTests, DoubleTextIsShortestRoundTripWithAFractionOrExponent) {
    struct Case {
        double value;
        std::string expected;
    };
    // In these cases plain digits reach from 0.0001 up to 2^53 = 9007199254740992, and an exponent
    // is used outside that: 0.0000999 gives 9.99e-05, and the next double above 2^53 gives
    // 9.007199254740994e+15.
    const std::vector<Case> cases = {
        {215, "215.0"},
        {-215, "-215.0"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00001, "1e-05"},
        {0.0000999, "9.99e-05"},
        {1.5e-7, "1.5e-07"},
        {1e16, "1e+16"},
        {12345678901234567.0, "1.2345678901234568e+16"},
        {9007199254740992.0, "9007199254740992.0"},
        {9007199254740994.0, "9.007199254740994e+15"},
        {1e15, "1000000000000000.0"},
        {123456.789, "123456.789"},
        {1e100, "1e+100"},
        {5e-324, "5e-324"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(doubleText(item.value), item.expected);
        // NaN is not equal even to itself, so it can't be compared after a round trip. -0.0 and
        // 0.0 do compare equal, so the sign of zero is checked by the text alone.
        if (std::isfinite(item.value)) {
            EXPECT_EQ(parseDouble(doubleText(item.value)), item.value) << item.expected;
        }
    }
}

TEST(NumberTextTests, ParsingTakesTheWholeTextOrNothing) {
    EXPECT_EQ(parseDouble("1.5"), 1.5);
    EXPECT_EQ(parseDouble("-2e3"), -2000.0);
    EXPECT_EQ(parseDouble("1e999"), std::nullopt);
    for (const char* text : {"", " 1", "1 ", "+1", "1,5", "1.5x", "abc"}) {
        EXPECT_EQ(parseDouble(text), std::nullopt) << text;
    }
    EXPECT_EQ(parseInteger("-42"), -42);
    EXPECT_EQ(parseInteger("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    // 9223372036854775808 is one more than the largest 64-bit value, so it must give nothing
    // instead of wrapping round.
    for (const char* text : {"", "9223372036854775808", "4.0", "0x10", " 7"}) {
        EXPECT_EQ(parseInteger(text), std::nullopt) << text;
    }
}

TEST(NumberTextTests, CNumbersFollowTheStrtodGrammarWhateverTheProcessLocale) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // strtod itself would skip the space in " 1" and stop at the comma in "1,5"; here both give
    // nothing, since the whole text has to be the number.
    for (const auto& c : std::initializer_list<Case>{{"1.5", 1.5},
                                                     {"+2", 2},
                                                     {"-.5", -0.5},
                                                     {"5.", 5},
                                                     {"0x10", 16},
                                                     {"1e3", 1000},
                                                     {"1.000", 1},
                                                     {"", std::nullopt},
                                                     {" 1", std::nullopt},
                                                     {"\t1", std::nullopt},
                                                     {"1 ", std::nullopt},
                                                     {"1,5", std::nullopt},
                                                     {"1.000.000", std::nullopt},
                                                     {"e", std::nullopt},
                                                     {".", std::nullopt},
                                                     {"½", std::nullopt}}) {
        EXPECT_EQ(parseCDouble(c.text), c.value) << c.text;
    }
    EXPECT_TRUE(std::isinf(*parseCDouble("INF")));
    EXPECT_TRUE(std::isinf(*parseCDouble("infinity")));
    EXPECT_TRUE(std::isnan(*parseCDouble("nan")));
    // 10^400 is beyond the largest double, about 1.8 × 10^308.
    EXPECT_TRUE(std::isinf(*parseCDouble("1" + std::string(400, '0'))));
}

TEST(NumberTextTests, DecimalTextRoundsHalfToEvenOnTheBinaryValueWithoutTrailingZeros) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    // The digits are an upper limit, so 62.8 with 2 stays 62.8. 0.125 and 0.375 are exact in
    // binary and therefore true ties, which go to the even digit: 0.12 and 0.38.
    for (const auto& c : std::initializer_list<Case>{
             {2.5, 10, "2.5"},
             {1.0 / 3, 10, "0.3333333333"},
             {2.0 / 3, 10, "0.6666666667"},
             {9223372036854775808.0, 10, "9223372036854775808"},
             {0.125, 2, "0.12"},
             {0.375, 2, "0.38"},
             {2.675, 2, "2.67"}, // the double lies just below 2.675
             {62.8, 2, "62.8"},
             {1, 4, "1"},
             {1e21, 3, "1000000000000000000000"},
             {-1.5, 0, "-2"},
         }) {
        EXPECT_EQ(decimalText(c.value, c.digits), c.text) << c.value;
    }
}
