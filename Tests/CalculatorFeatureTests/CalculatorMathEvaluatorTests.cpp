/*
 * Checks the arithmetic evaluator from query text to formatted answer, and the number formatter by
 * itself. The cases fix operator precedence, the reading of words and percent signs, the inputs
 * that get no answer and the limit on nesting. Answers are compared as text, so rounding and
 * trimming are checked along with the value.
 */
#include "CalculatorFeature/CalculatorMathEvaluator.hpp"
#include "CalculatorFeature/MathResultFormatter.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrovane;

namespace {

struct MathCase {
    const char* query;
    const char* answer;
};

class EvaluationTests : public ::testing::TestWithParam<MathCase> {};

std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int index = 0; index < count; ++index) {
        text += piece;
    }
    return text;
}

} // namespace

TEST_P(EvaluationTests, ComputesAndFormatsTheAnswer) {
    EXPECT_EQ(CalculatorMathEvaluator::evaluate(GetParam().query), GetParam().answer) << GetParam().query;
}

// A sign binds tighter than a power, so -2^2 is (-2)^2 = 4, and powers group from the right: 2^3^2
// is 2^9 = 512. Percent divides by 100 whatever stands before it, so 50 + 10% is 50.1 and not 55.
// A comma can be the decimal mark.
INSTANTIATE_TEST_SUITE_P(
    Queries, EvaluationTests,
    ::testing::Values(MathCase{"2+3*4", "14"}, MathCase{"(2+3)*4", "20"}, MathCase{"2^-1", "0.5"},
                      MathCase{"-2^2", "4"}, MathCase{"2^3^2", "512"}, MathCase{"--2", "2"}, MathCase{"+-+2", "-2"},
                      MathCase{"(42)", "42"}, MathCase{"what is five plus five", "10"},
                      MathCase{"veinte por ciento de 150", "30"}, MathCase{"50%", "0.5"}, MathCase{"200 * 10%", "20"},
                      MathCase{"10% of 200", "20"}, MathCase{"50 + 10%", "50.1"}, MathCase{"-0", "0"},
                      MathCase{"0-2^63", "-9223372036854775808"}, MathCase{"2^63", "9223372036854775808"},
                      MathCase{"2^0.5", "1.4142135624"}, MathCase{"1/7", "0.1428571429"},
                      MathCase{"1/3", "0.3333333333"}, MathCase{"2/3", "0.6666666667"}, MathCase{"10/4", "2.5"},
                      MathCase{"0.1+0.2", "0.3"}, MathCase{"12*3", "36"}, MathCase{"#12-34", "-22"},
                      MathCase{"5 times 3", "15"}, MathCase{"100%", "1"}, MathCase{"1,5 + 1", "2.5"},
                      MathCase{"2^64", "18446744073709551616"}, MathCase{"5/-0.0001", "-50000"}));

TEST(CalculatorMathEvaluatorTests, IncompleteOrNonFiniteCalculationsHaveNoAnswer) {
    // Covers results that aren't finite, such as 10^400, which overflows a double, and the
    // fractional power of a negative number. Brackets side by side don't multiply, and a plain
    // number gets no answer, although "(42)" does.
    for (const auto* query : {"5/0",     "0/0",     "1/(2-2)", "5/-0",      "(2+3",        "2+",     ")",
                              "(2)(3)",  "2 3 + 1", "50%%",    "10^400",    "(0-8)^(1/3)", "42",     "seven",
                              "what is", "",        "hello",   "inf - inf", "nan + 1",     "2 +* 3", "()"}) {
        EXPECT_FALSE(CalculatorMathEvaluator::evaluate(query)) << query;
    }
}

TEST(CalculatorMathEvaluatorTests, NestingIsCappedInsteadOfExhaustingTheStack) {
    const int depth = CalculatorMathEvaluator::maximumDepth;
    // Owns its text, since these queries are built at run time, and hides the type of the same
    // name above.
    struct MathCase {
        std::string query;
        std::optional<std::string> answer;
    };
    // Brackets, signs and powers each nest in their own way, so each is tried at the limit, one
    // past it and far beyond. The case with depth signs expects 2, which holds only while
    // maximumDepth is even; an odd count would give -2.
    for (const auto& c : std::initializer_list<MathCase>{
             {repeated("(", depth) + "2" + repeated(")", depth) + "+1", "3"},
             {repeated("(", depth + 1) + "2" + repeated(")", depth + 1) + "+1", std::nullopt},
             {repeated("-", depth) + "2+0", "2"},
             {repeated("-", depth + 1) + "2+0", std::nullopt},
             {"1" + repeated("^1", depth), "1"},
             {"1" + repeated("^1", depth + 1), std::nullopt},
             {repeated("(", 100000) + "2", std::nullopt},
             {repeated("-", 100000) + "2", std::nullopt},
             {"1" + repeated("^1", 100000), std::nullopt},
         }) {
        // Cuts the query to 40 characters in a failure message, as some run to over 100,000.
        EXPECT_EQ(CalculatorMathEvaluator::evaluate(c.query), c.answer) << c.query.substr(0, 40);
    }
}

TEST(MathResultFormatterTests, SnapsToWholeNumbersOnlyInsideTheSixtyFourBitRange) {
    // -2^63 still fits a signed 64-bit integer but 2^63 doesn't, and -9223372036854777856 is the
    // next double below -2^63, so these sit right at the edge. Near zero, 0.00000000005 becomes 0
    // while 0.0000000003 keeps its tenth decimal. Negative zero loses its sign, and 1e20 is
    // written out without an exponent.
    for (const auto& [value, text] : std::initializer_list<std::pair<double, const char*>>{
             {2.00000000001, "2"},
             {0.99999999999, "1"},
             {-0.0, "0"},
             {-9223372036854775808.0, "-9223372036854775808"},
             {9223372036854775808.0, "9223372036854775808"},
             {-9223372036854777856.0, "-9223372036854777856"},
             {1e20, "100000000000000000000"},
             {2.5, "2.5"},
             {-1.0 / 3, "-0.3333333333"},
             {0.00000000005, "0"},
             {0.0000000003, "0.0000000003"},
         }) {
        EXPECT_EQ(MathResultFormatter::format(value), text) << value;
    }
}
