/*
 * Specifies the Unicode helpers of the text namespace, and nonEmptyTrimmed beside them, by
 * comparing their results for UTF-8 literals. Changes of case, comparisons and cuts are held to
 * whole characters instead of bytes, which is why many inputs contain combining marks, joined
 * emoji or ill-formed bytes. Some helpers return string_view pieces, so the text they were cut
 * from has to outlive the result.
 */
#include "KestrovaneShared/Text/Text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;

namespace {
// The same word in two spellings: é is one code point here and e with a combining accent below,
// which makes 5 bytes against 6.
const std::string cafeComposed = "Caf\u00e9";
const std::string cafeDecomposed = "Cafe\u0301";
} // namespace

TEST(TextTests, LowercasingIsFullAndLocaleIndependent) {
    struct Case {
        std::string input;
        std::string expected;
    };
    // The result can be longer than the input: İ is two bytes and becomes three. It can also
    // depend on position, as Σ turns into ς only because it ends the word.
    const std::vector<Case> cases = {
        {"Safari", "safari"},
        {cafeComposed, "caf\u00e9"},
        {"\u0130stanbul", "i\u0307stanbul"},  // İ keeps its dot as a combining mark
        {"STRASSE \u1E9E", "strasse \u00df"}, // capital sharp s lowers to ß
        {"\u00df", "\u00df"},
        {"\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2"}, // final sigma
    };
    for (const auto& item : cases) {
        EXPECT_EQ(text::lowercased(item.input), item.expected) << item.input;
    }
}

TEST(TextTests, UppercasingIsFullAndLocaleIndependent) {
    EXPECT_EQ(text::uppercased("k"), "K");
    EXPECT_EQ(text::uppercased("\u00df"), "SS");       // ß has no single capital in the default mapping
    EXPECT_EQ(text::uppercased("i"), "I");             // never the Turkish dotted capital
    EXPECT_EQ(text::uppercased("\u00e9,"), "\u00c9,"); // characters without case stay
}

TEST(TextTests, FoldingIgnoresCaseAndDiacriticsButKeepsOtherCharacters) {
    EXPECT_EQ(text::foldedCaseAndDiacritics("\u00C4rger"), text::foldedCaseAndDiacritics("arger"));
    EXPECT_EQ(text::foldedCaseAndDiacritics("Cr\u00e8me Br\u00fbl\u00e9e"), "creme brulee");
    EXPECT_EQ(text::foldedCaseAndDiacritics(cafeDecomposed), "cafe");
}

TEST(TextTests, CanonicallyEquivalentFormsAreEqualAfterNormalisation) {
    // The two spellings must differ as bytes, or the next check would prove nothing.
    EXPECT_NE(cafeComposed, cafeDecomposed);
    EXPECT_TRUE(text::canonicallyEqual(cafeComposed, cafeDecomposed));
    EXPECT_EQ(text::nfc(cafeDecomposed), cafeComposed);
    EXPECT_FALSE(text::canonicallyEqual("Cafe", cafeComposed));
}

TEST(TextTests, TrimmingAndWhitespaceSplitting) {
    // The no-break space U+00A0 counts as whitespace, as does the ideographic space U+3000 further
    // down.
    EXPECT_EQ(text::trimmed(" \t\n hello world \u00A0\n"), "hello world");
    EXPECT_EQ(text::collapsingWhitespace("a \t\n b  c"), "a b c");
    EXPECT_EQ(text::splitAtWhitespace("  open   google\u3000chrome\n"),
              (std::vector<std::string>{"open", "google", "chrome"}));
    EXPECT_TRUE(text::splitAtWhitespace(" \n ").empty());
    EXPECT_EQ(nonEmptyTrimmed("  two words \n"), "two words");
    EXPECT_EQ(nonEmptyTrimmed(" \n\t "), std::nullopt);
    EXPECT_EQ(nonEmptyTrimmed(""), std::nullopt);
}

TEST(TextTests, ReplacingAllNeverSearchesAReplacementAgain) {
    EXPECT_EQ(text::replacingAll("a\\/b\\/", "\\/", "/"), "a/b/");
    // The search goes on after the & it has just written, so that & and the amp; behind it are not
    // taken as a new match: one level of escaping goes, not two.
    EXPECT_EQ(text::replacingAll("&amp;amp;", "&amp;", "&"), "&amp;");
    // If replacements were searched again, this case would never end.
    EXPECT_EQ(text::replacingAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(text::replacingAll("none here", "&lt;", "<"), "none here");
    EXPECT_EQ(text::replacingAll("", "x", "y"), "");
    // An empty search text would match at every position, so it is treated as matching nowhere.
    EXPECT_EQ(text::replacingAll("abc", "", "y"), "abc");
}

TEST(TextTests, NonEmptyPiecesDropEmptyRuns) {
    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ(text::nonEmptyPieces("/a//b c/", '/'), (Pieces{"a", "b c"}));
    EXPECT_EQ(text::nonEmptyPieces("::", ':'), Pieces{});
    EXPECT_EQ(text::nonEmptyPieces("one", ':'), Pieces{"one"});
}

TEST(TextTests, LinesSplitAtEachBreakAndTrimOnlyBreaks) {
    using Lines = std::vector<std::string_view>;
    // \r and \n count as two breaks here, which puts an empty line between a and b. The U+0085 at
    // the end leaves an empty last line.
    EXPECT_EQ(text::splitLines("a\r\nb\u2028c\u0085"), (Lines{"a", "", "b", "c", ""}));
    EXPECT_EQ(text::splitLines(""), Lines{""});
    EXPECT_EQ(text::splitLines("bad\xff\nline"), (Lines{"bad\xff", "line"}));
    EXPECT_EQ(text::trimmingLineBreaks("\n\u2029 a b \r\n"), " a b ");
    // e2 80 are also the first two bytes of the breaks U+2028 and U+2029, so trimming must not
    // take this cut-off sequence for one.
    EXPECT_EQ(text::trimmingLineBreaks("\xe2\x80\n"), "\xe2\x80");
    EXPECT_EQ(text::trimmingLineBreaks("\r\n"), "");
}

TEST(TextTests, WordsSplitAtCharactersThatAreNeitherLettersNorNumbers) {
    struct Case {
        std::string input;
        std::vector<std::string> words;
    };
    // A combining mark is neither a letter nor a number, yet it stays with its letter, so cafe
    // with U+0301 is one word.
    const std::vector<Case> cases = {
        {"open google-chrome (beta)", {"open", "google", "chrome", "beta"}},
        {"macos 15.2", {"macos", "15", "2"}},
        {"don't disturb", {"don", "t", "disturb"}},
        {"wi-fi", {"wi", "fi"}},
        {"--- ...", {}},
        {"", {}},
        {"\u6771\u4EAC \u30BF\u30EF\u30FC", {"\u6771\u4EAC", "\u30BF\u30EF\u30FC"}},
        {"\u043F\u0440\u0438\u0432\u0435\u0442,\u043C\u0438\u0440",
         {"\u043F\u0440\u0438\u0432\u0435\u0442", "\u043C\u0438\u0440"}},
        {"party\U0001F389time", {"party", "time"}},
        {"cafe\u0301 au lait", {"cafe\u0301", "au", "lait"}},
        {"\u0663\u0664 items", {"\u0663\u0664", "items"}}, // Arabic-Indic digits
    };
    for (const auto& item : cases) {
        EXPECT_EQ(text::splitIntoWords(item.input), item.words) << item.input;
    }
}

TEST(TextTests, GraphemeCountingAndCuttingKeepClustersWhole) {
    // Three emoji held together by two zero-width joiners: five code points and 18 bytes, but one
    // grapheme.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    EXPECT_EQ(text::graphemeCount(cafeDecomposed), 4u);
    EXPECT_EQ(text::graphemeCount(family + "ab"), 3u);
    EXPECT_EQ(text::graphemePrefix(family + "ab", 1), family);
    EXPECT_EQ(text::graphemePrefix(cafeDecomposed, 4), cafeDecomposed);
    EXPECT_EQ(text::graphemePrefix("abc", 0), "");
    EXPECT_EQ(text::graphemePrefix("abc", 10), "abc");
    // The joined string is a temporary that lasts until this statement ends. The views are
    // compared within it and must not be kept.
    EXPECT_EQ(text::graphemes(family + "a"), (std::vector<std::string_view>{family, "a"}));
    EXPECT_TRUE(text::graphemes("").empty());
}

TEST(TextTests, PrefixAndContainmentNeverMatchPartOfACharacter) {
    const std::string circledE = "e\u20DD"; // e with an enclosing circle has no precomposed form
    // The byte for e is present, but a match would end between the letter and its circle. Since no
    // composed form exists, normalising can't be what hides the e.
    EXPECT_FALSE(text::contains("x" + circledE + "y", "e"));
    EXPECT_FALSE(text::hasPrefix(circledE + "x", "e"));
    EXPECT_TRUE(text::contains("x" + circledE + "y", circledE));
    EXPECT_TRUE(text::contains("the cafe", "caf"));
    EXPECT_TRUE(text::hasPrefix("safari", "saf"));
    EXPECT_FALSE(text::contains("safari", "x"));
}

TEST(TextTests, LocalizedComparisons) {
    EXPECT_EQ(text::localizedCaseInsensitiveCompare("zoom", "Zoom"), 0);
    EXPECT_LT(text::localizedCaseInsensitiveCompare("apple", "Banana"), 0);
    EXPECT_NE(text::localizedCaseInsensitiveCompare("cafe", cafeComposed), 0);
    // Runs of digits compare by value, so 2 comes before 10 although the character 1 sorts before
    // 2.
    EXPECT_LT(text::localizedStandardCompare("file2", "File10"), 0);
    EXPECT_GT(text::localizedStandardCompare("file10", "file9"), 0);
}

TEST(TextTests, LocalizedContainmentIgnoresCaseButNotAccents) {
    struct Case {
        std::string text;
        std::string needle;
        bool found;
    };
    // An empty needle is found nowhere, unlike with std::string::find. Spaces in the needle count,
    // so " calendar" is not in "Calendar".
    const std::vector<Case> cases = {
        {"Audio", "audio", true},
        {"Hot Corners", "CORNERS", true},
        {"File Search", "file ", true},
        {"Calendar", " calendar", false},
        {"Hot Corners", "corners calc", false},
        {cafeComposed, "CAF\u00c9", true},
        {cafeComposed, cafeDecomposed, true},
        {cafeComposed, "cafe", false},
        {"Cafe", "caf\u00e9", false},
        {"Audio", "", false},
        {"", "a", false},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(text::localizedCaseInsensitiveContains(entry.text, entry.needle), entry.found)
            << entry.text << " / " << entry.needle;
    }
}
