/*
 * Exercises searching and whole-text matching with RegularExpression. Each search returns a result
 * that has either failed or holds a value, so running out of steps is told apart from finding
 * nothing. A malformed pattern is reported earlier and differently: the constructor throws
 * RegexSyntaxError.
 */
#include "KestrovaneShared/Text/RegularExpression.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;

TEST(RegularExpressionTests, FindsMatchesWithByteOffsetsAndCaptureGroupsInUtf8) {
    const RegularExpression expression(R"((\p{L}+)-(\d+)(x)?)");
    const std::string text = "café-12 and ñu-7x";
    const auto first = expression.firstMatch(text);
    ASSERT_FALSE(first.failed());
    ASSERT_TRUE(first.value().has_value());
    // Offsets count bytes and the end is exclusive: é takes two bytes, so café-12 runs from 0 to
    // 8. The group that took no part is nullopt, not an empty string.
    EXPECT_EQ(*first.value(), (RegexMatch{0, 8, {"café-12", "café", "12", std::nullopt}}));

    const auto all = expression.allMatches(text);
    ASSERT_FALSE(all.failed());
    ASSERT_EQ(all.value().size(), 2U);
    // After the first 8 bytes come the 5 of " and ", so this match begins at 13; ñu-7x is 6 bytes
    // long and ends at 19.
    EXPECT_EQ(all.value()[1], (RegexMatch{13, 19, {"ñu-7x", "ñu", "7", "x"}}));
    EXPECT_EQ(text.substr(all.value()[1].begin, all.value()[1].end - all.value()[1].begin), "ñu-7x");

    EXPECT_FALSE(expression.firstMatch("nothing here").value().has_value());
    EXPECT_TRUE(expression.allMatches("").value().empty());
}

TEST(RegularExpressionTests, WholeTextMatchingAndOptions) {
    EXPECT_TRUE(RegularExpression(R"(\d+)").matches("123").value());
    EXPECT_FALSE(RegularExpression(R"(\d+)").matches("123a").value());
    // Ignoring case uses full folding, in which ß equals SS, so six letters match seven.
    EXPECT_TRUE(RegularExpression("straße", {.caseInsensitive = true}).matches("STRASSE").value());
    EXPECT_EQ(RegularExpression("^b$", {.anchorsMatchLines = true}).allMatches("a\nb\nc").value().size(), 1U);
    EXPECT_TRUE(RegularExpression("a.b", {.dotMatchesLineSeparators = true}).matches("a\nb").value());
    EXPECT_FALSE(RegularExpression("a.b").matches("a\nb").value());
}

TEST(RegularExpressionTests, InvalidPatternsThrowAClearError) {
    struct Case {
        std::string pattern;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"(abc", "unbalanced parentheses"},
        {"[abc", "not closed"},
        {"a{3,1}", "repetition"},
    };
    for (const auto& item : cases) {
        try {
            RegularExpression expression(item.pattern);
            ADD_FAILURE() << item.pattern << " compiled";
        } catch (const RegexSyntaxError& error) {
            EXPECT_NE(std::string(error.what()).find(item.problem), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(item.pattern), std::string::npos) << error.what();
        }
    }
}

TEST(RegularExpressionTests, CatastrophicBacktrackingTimesOutInsteadOfHanging) {
    // The nested repeats can divide the 40 letters in exponentially many ways, and the final !
    // makes $ fail for each of them, so the step limit is reached first.
    const RegularExpression expression("(a+)+$", {.timeLimitSteps = 5});
    const std::string text = std::string(40, 'a') + "!";
    const auto first = expression.firstMatch(text);
    ASSERT_TRUE(first.failed());
    EXPECT_EQ(first.failure(), RegexFailure::timedOut);
    EXPECT_TRUE(expression.matches(text).failed());
    EXPECT_TRUE(expression.allMatches(text).failed());
    // A timeout leaves the expression usable: the limit applies to each search anew.
    EXPECT_FALSE(expression.firstMatch("aaa").failed());
}
