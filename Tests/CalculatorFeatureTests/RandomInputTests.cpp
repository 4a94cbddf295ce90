#include "CalculatorFeature/CalculatorMathEvaluator.hpp"
#include "CalculatorFeature/CalculatorQuery.hpp"
#include "CalculatorFeature/MathExpressionTokenizer.hpp"
#include "KestrovaneColor/ColorInterpreterService.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string_view>

using namespace kestrovane;

namespace {

// Pieces the readers treat specially, so random texts reach deep paths:
// numbers, operators, words of both languages, colour notations, odd Unicode.
constexpr std::array<std::string_view, 44> pieces{
    "0",   "7",      "1,5",     "2.5e",      "+",   "-", "*",     "/",       "^",     "%",        "(",
    ")",   " ",      "×",       "÷",         "½",   "٣", "é",     "\u0301",  "times", "divided",  "by",
    "por", "ciento", "hundred", "thousand",  "mil", "y", "and",   "what",    "inf",   "nan",      "#",
    "ff",  "rgb(",   "hsl(",    "color(hsv", "deg", ",", "/ 50%", "colour ", "\xff",  "\xe2\x80", "transparent",
};

std::string randomText(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> count(0, 24);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::string text;
    for (auto remaining = count(random); remaining > 0; --remaining) {
        text += pieces[piece(random)];
    }
    return text;
}

} // namespace

// A fixed seed and a bounded count: the same texts on every run, a few
// thousand of them, through every reader the launcher calls per keystroke.
TEST(RandomInputTests, ReadersAnswerOrDeclineWithoutFaultingAndTheirAnswersAreWellFormed) {
    std::mt19937 random(20261211);
    for (int round = 0; round < 5000; ++round) {
        const auto text = randomText(random);
        const auto query = CalculatorQuery::make(text);
        const auto normalized = query ? query->normalizedValue : std::string();
        if (query) {
            EXPECT_LE(text::graphemeCount(query->identifierSlug()), 80u);
        }
        if (const auto tokens = MathExpressionTokenizer::tokenize(normalized)) {
            const bool hasOperator =
                std::any_of(tokens->tokens.begin(), tokens->tokens.end(),
                            [](const MathToken& token) { return token.kind != MathToken::Kind::number; });
            EXPECT_EQ(tokens->containsOperator, hasOperator) << text;
        }
        if (const auto answer = CalculatorMathEvaluator::evaluate(normalized)) {
            EXPECT_FALSE(answer->empty()) << text;
            EXPECT_EQ(answer->find_first_not_of("-0123456789."), std::string::npos) << text << " = " << *answer;
        }
        if (const auto color = ColorInterpreterService::interpret(text)) {
            EXPECT_EQ(*color, *color) << text; // no NaN component
            EXPECT_TRUE(color->canonicalHex.size() == 7 || color->canonicalHex.size() == 9) << text;
        }
    }
}
