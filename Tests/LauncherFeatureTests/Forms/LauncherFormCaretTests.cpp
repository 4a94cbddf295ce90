/*
 * Checks where the caret lands, in UTF-16 units, when a field's text is replaced from outside the
 * editor. The rows cover text kept before the caret, text kept after it, and neither.
 */
#include "LauncherFeature/Forms/LauncherFormCaret.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace kestrovane;

namespace {

TEST(LauncherFormCaretTests, TheCaretStaysByTheTextAroundItWhenTheCommandChangesTheValue) {
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t caret;
        std::u16string replacement;
        std::size_t expected;
    };
    // Text kept after the caret fixes its distance from the end: "world" at 0 becomes "hello
    // world" at 11 - 5 = 6. With neither side kept the offset stays, cut to the new length.
    const Case cases[] = {
        {"formatted, caret at the end", u"hello", 5, u"HELLO", 5},
        {"cleared", u"hello", 3, u"", 0},
        {"filled from empty", u"", 0, u"pasted text", 11},
        {"text put before the caret's text", u"world", 0, u"hello world", 6},
        {"the start kept, the rest formatted", u"ab-cd", 2, u"abCD", 2},
        {"neither end kept", u"helo", 3, u"HELO", 3},
        {"a caret past a shorter text", u"hello", 4, u"HE", 2},
        {"a caret past its own text stays at the end", u"hi", 9, u"hi!", 3},
        {"surrogate pairs count as two", u"a\U0001F600", 3, u"A\U0001F600", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherFormCaret::afterReplacement(c.text, c.caret, c.replacement), c.expected) << c.name;
    }
}

} // namespace
