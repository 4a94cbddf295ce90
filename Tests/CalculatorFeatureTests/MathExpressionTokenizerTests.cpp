/*
 * Pins how calculator text becomes a list of number and operator tokens, in digits, symbols, and
 * English or Spanish words. A table of texts gives the expected tokens and operator flag, and
 * further tests cover refused texts, special floating-point words and the size limit of
 * spelled-out numbers. A refusal is an empty result, which differs from a successful result with
 * no tokens, as "what is" gives.
 */
#include "CalculatorFeature/MathExpressionTokenizer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kestrovane;

namespace {

using Kind = MathToken::Kind;

MathToken n(double value) {
    return MathToken::number(value);
}
constexpr MathToken plus{Kind::plus};
constexpr MathToken minus{Kind::minus};
constexpr MathToken times{Kind::multiply};
constexpr MathToken over{Kind::divide};
constexpr MathToken power{Kind::power};
constexpr MathToken percent{Kind::percent};
constexpr MathToken opening{Kind::leftParenthesis};
constexpr MathToken closing{Kind::rightParenthesis};

struct TokenCase {
    const char* text;
    std::vector<MathToken> tokens;
    // Parentheses count as operators too, so "(7)" expects true while plain "seven" expects false.
    bool containsOperator;
};

class TokenizationTests : public ::testing::TestWithParam<TokenCase> {};

} // namespace

TEST_P(TokenizationTests, ReadsSymbolsWordsAndNumbers) {
    const auto& c = GetParam();
    const auto result = MathExpressionTokenizer::tokenize(c.text);
    // Stops the case here on a refusal, because the lines below dereference the result.
    ASSERT_TRUE(result) << c.text;
    EXPECT_EQ(result->tokens, c.tokens) << c.text;
    EXPECT_EQ(result->containsOperator, c.containsOperator) << c.text;
}

// A comma is a decimal mark, so "1,000" reads as 1, not a thousand. A percentage followed by "de"
// or "of" gains a multiplication: "20 por ciento de 50" becomes 20, percent, times, 50. Number
// words join into one token: 2 × 1000 is set aside, then 3 × 100 + 40 + 5 is added to make 2345.
// Plain neighbours simply add up, so "one two" is 3.
INSTANTIATE_TEST_SUITE_P(
    Queries, TokenizationTests,
    ::testing::Values(
        TokenCase{"1,5 + 1", {n(1.5), plus, n(1)}, true}, TokenCase{"1,000 + 1", {n(1), plus, n(1)}, true},
        TokenCase{"whats 2+2", {n(2), plus, n(2)}, true}, TokenCase{"what is 2+2", {n(2), plus, n(2)}, true},
        TokenCase{"2x3", {n(2), times, n(3)}, true}, TokenCase{"6×2÷3", {n(6), times, n(2), over, n(3)}, true},
        TokenCase{"2^-1", {n(2), power, minus, n(1)}, true},
        TokenCase{"#12-34", {n(12), minus, n(34)}, true}, // "#" is dropped
        TokenCase{"12 $ 3", {n(12), n(3)}, false}, TokenCase{"cuanto es 5 por 3", {n(5), times, n(3)}, true},
        TokenCase{"20 por ciento de 50", {n(20), percent, times, n(50)}, true},
        TokenCase{"10 dividido por 2", {n(10), over, n(2)}, true},
        TokenCase{"10 divided by 2", {n(10), over, n(2)}, true},
        TokenCase{"3 multiplied by 4", {n(3), times, n(4)}, true},
        TokenCase{"5 percentage of 8 minus 1 menos 1 mas 2 entre 2",
                  {n(5), percent, times, n(8), minus, n(1), minus, n(1), plus, n(2), over, n(2)},
                  true},
        TokenCase{"2 power 3 over 4 porcentaje", {n(2), power, n(3), over, n(4), percent}, true},
        TokenCase{"seven", {n(7)}, false}, TokenCase{"(7)", {opening, n(7), closing}, true},
        TokenCase{"what is", {}, false}, TokenCase{"two thousand three hundred forty five", {n(2345)}, false},
        TokenCase{"ciento veinte", {n(120)}, false}, TokenCase{"treinta y dos", {n(32)}, false},
        TokenCase{"one hundred and five", {n(105)}, false}, TokenCase{"hundred", {n(100)}, false},
        TokenCase{"mil", {n(1000)}, false}, TokenCase{"dos mil", {n(2000)}, false}, TokenCase{"one two", {n(3)}, false},
        TokenCase{"five plus five", {n(5), plus, n(5)}, true},
        TokenCase{"veinte por ciento de 150", {n(20), percent, times, n(150)}, true}));

// One unreadable piece refuses the whole text, even when the rest is valid. Two-word operators
// need both halves, so "divided 2" fails without "by". A joining word needs number words around
// it: "treinta y dos" is 32, but "1 y 2" is refused.
TEST(MathExpressionTokenizerTests, TextsWithAnUnknownWordOrNoLexemeHaveNoTokenization) {
    for (const auto* text : {"", "#", "1,000,000 + 1", "5e3 + 1", "what's 2+2", "½ + 1", "divided 2", "2 multiplied",
                             "and", "1 y 2", "hello", "12.5kg", "2 + .", "٣ + 1"}) {
        EXPECT_FALSE(MathExpressionTokenizer::tokenize(text)) << text;
    }
}

TEST(MathExpressionTokenizerTests, LettersReadByTheCNumberGrammarAreNumbers) {
    const auto result = MathExpressionTokenizer::tokenize("inf - nan + infinity");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->tokens.size(), 5u);
    EXPECT_TRUE(std::isinf(result->tokens[0].value));
    // NaN never compares equal to itself, so this token cannot be checked with a comparison of
    // token lists like the one used above.
    EXPECT_TRUE(std::isnan(result->tokens[2].value));
}

TEST(MathExpressionTokenizerTests, NumberPhrasesBeyondSixtyFourBitsHaveNoTokenization) {
    // Each "hundred" multiplies what came before: 90 × 100^8 fits, one more does not.
    std::string phrase = "ninety";
    for (int scale = 0; scale < 8; ++scale) {
        phrase += " hundred";
    }
    const auto largest = MathExpressionTokenizer::tokenize(phrase);
    ASSERT_TRUE(largest);
    // 90 × 100^8 is 9 × 10^17, below the signed 64-bit limit of about 9.22 × 10^18. One more
    // "hundred" gives 9 × 10^19 and "thousand" gives 9 × 10^20, both too large, and the trailing
    // "+ 1" does not rescue the text.
    EXPECT_EQ(largest->tokens, std::vector<MathToken>{n(9e17)});
    EXPECT_FALSE(MathExpressionTokenizer::tokenize(phrase + " hundred"));
    EXPECT_FALSE(MathExpressionTokenizer::tokenize(phrase + " thousand + 1"));
}
