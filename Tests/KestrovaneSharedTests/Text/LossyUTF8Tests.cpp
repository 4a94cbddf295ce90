/*
 * Pins down how lossyUTF8 repairs bytes that are not UTF-8 and which bytes isValidUTF8 refuses.
 */
#include "KestrovaneShared/Text/LossyUTF8.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

TEST(LossyUTF8Tests, WellFormedTextPassesAndEachIllFormedSequenceBecomesOneReplacement) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    // The number of replacements depends on where a sequence goes wrong: e4 b8 is a good start cut
    // short and gives one, while a0 can't follow ed, so ed a0 80 gives three. The literal is split
    // after \xff because the escape would take the b as another hex digit.
    const std::vector<Case> cases = {
        {"plain \u00e9\u4e2d\U0001F600", "plain \u00e9\u4e2d\U0001F600"},
        {"a\xff"
         "b",
         "a\uFFFD"
         "b"},
        {"cut \xe4\xb8", "cut \uFFFD"},         // a sequence missing its last byte
        {"\xc0\xaf", "\uFFFD\uFFFD"},           // an over-long encoding of "/"
        {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"}, // an encoded surrogate
        {std::string("nul\0kept", 8), std::string("nul\0kept", 8)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lossyUTF8(c.bytes), c.expected) << c.bytes;
    }
}

TEST(LossyUTF8Tests, ValidityRejectsAnyIllFormedSequence) {
    EXPECT_TRUE(isValidUTF8("plain \u00e9\U0001F600"));
    EXPECT_TRUE(isValidUTF8(std::string("nul\0kept", 8)));
    EXPECT_FALSE(isValidUTF8("cut \xe4\xb8"));
    EXPECT_FALSE(isValidUTF8("\xed\xa0\x80"));
}
