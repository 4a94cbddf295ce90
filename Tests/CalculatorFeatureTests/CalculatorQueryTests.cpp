/*
 * Checks what becomes of typed text: a trimmed raw form, a folded normalised form for matching,
 * and a slug for identifiers. make() builds the first two and declines blank input, while the slug
 * tests fill the struct directly, since the slug follows from the raw text.
 */
#include "CalculatorFeature/CalculatorQuery.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(CalculatorQueryTests, NormalisesFoldedWithoutQuestionAndEqualsMarks) {
    struct Case {
        const char* text;
        const char* raw;
        const char* normalized;
    };
    for (const auto& c : std::initializer_list<Case>{
             {"  What is 2+2?  ", "What is 2+2?", "what is 2+2"},
             {"Mañana", "Mañana", "manana"},
             {"MIÉRCOLES", "MIÉRCOLES", "miercoles"},
             {"5 = ?", "5 = ?", "5"},
             {"\t12\u00a0×   ½ \n", "12\u00a0×   ½", "12 × ½"},
             {"?", "?", ""},
         }) {
        // Trimming leaves inner spacing alone in the raw form. The normalised form also turns each
        // run of whitespace, no-break spaces included, into one space, and loses the space before
        // a dropped "= ?".
        const auto query = CalculatorQuery::make(c.text);
        ASSERT_TRUE(query) << c.text;
        EXPECT_EQ(query->rawValue, c.raw);
        EXPECT_EQ(query->normalizedValue, c.normalized);
    }
    EXPECT_FALSE(CalculatorQuery::make(""));
    EXPECT_FALSE(CalculatorQuery::make(" \n\t\u2003"));
}

TEST(CalculatorQueryTests, IdentifierSlugKeepsLettersDigitsAndAFewMarks) {
    struct Case {
        const char* raw;
        const char* slug;
    };
    for (const auto& c : std::initializer_list<Case>{
             {"#FF0000", "#FF0000"},
             {"rgb(255, 0, 0)", "rgb(255,-0,-0)"},
             {"--a  ++ b--", "a-b"},
             {"hsl(120deg 100% 50%)", "hsl(120deg-100%-50%)"},
             {"Ünïcödé 色", "Ünïcödé-色"},
             {"a\tb/c", "a-b-c"},
             {"+*/", ""},
         }) {
        // A run of unsupported characters becomes a single dash, and dashes at the ends go, so
        // "--a  ++ b--" gives "a-b".
        EXPECT_EQ((CalculatorQuery{c.raw, ""}.identifierSlug()), c.slug) << c.raw;
    }
    const CalculatorQuery longQuery{std::string(100, 'a'), ""};
    EXPECT_EQ(longQuery.identifierSlug(), std::string(80, 'a'));
    // Characters, not bytes: a cut never splits one.
    const CalculatorQuery accented{"-" + std::string(79, 'a') + "é" + "b", ""};
    // The leading dash is dropped before counting: 79 letters plus "é" make exactly 80 characters,
    // and "b" is cut.
    EXPECT_EQ(accented.identifierSlug(), std::string(79, 'a') + "é");
}
