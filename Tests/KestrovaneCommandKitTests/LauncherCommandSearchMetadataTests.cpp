/*
 * Checks how a search token is scored against a command's title, subtitle and keywords, and when
 * two sets of metadata are equal. The constructor builds an index of lower-cased, composed text
 * and title words, and score() tries its rules against that index from the strongest to the
 * weakest. Most tests feed rows to expectScores(); the others look at the index, the stored
 * keywords and the hash directly.
 */
#include "KestrovaneCommandKit/LauncherCommandSearchMetadata.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

// Both spell the same word: the first with one code point for the accented letter, the second with
// a plain e followed by a combining accent.
const std::string cafeComposed = "Caf\u00e9";
const std::string cafeDecomposed = "Cafe\u0301";

// An absent score means that the token must match nothing.
struct ScoreCase {
    std::string title;
    std::string subtitle;
    std::vector<std::string> keywords;
    std::string token;
    std::optional<int> score;
};

void expectScores(const std::vector<ScoreCase>& cases) {
    for (const auto& item : cases) {
        // Tokens go to score() as written, without searchForm(), so the rows spell them in lower
        // case already.
        const LauncherCommandSearchMetadata metadata(item.keywords, 0, item.title, item.subtitle);
        EXPECT_EQ(metadata.score(item.token), item.score)
            << "title \"" << item.title << "\", token \"" << item.token << "\"";
    }
}

} // namespace

TEST(LauncherCommandSearchMetadataTests, ScoresEachRuleOfTheWorkedExample) {
    // Scores fall from title to keywords to subtitle: "op" starts the title (850), "chr" starts
    // its third word (720), "gle" sits inside "google" (520), "inter" starts a keyword (430),
    // "net" sits inside it (320), and "brow" is found in the subtitle (180).
    const std::vector<std::string> keywords = {"Internet", "WWW"};
    expectScores({
        {"Open Google Chrome", "Web Browser", keywords, "open google chrome", 1000},
        {"Open Google Chrome", "Web Browser", keywords, "op", 850},
        {"Open Google Chrome", "Web Browser", keywords, "chr", 720},
        {"Open Google Chrome", "Web Browser", keywords, "gle", 520},
        {"Open Google Chrome", "Web Browser", keywords, "inter", 430},
        {"Open Google Chrome", "Web Browser", keywords, "net", 320},
        {"Open Google Chrome", "Web Browser", keywords, "brow", 180},
        {"Open Google Chrome", "Web Browser", keywords, "safari", std::nullopt},
    });
}

TEST(LauncherCommandSearchMetadataTests, FirstRuleThatHoldsDecides) {
    // A token may satisfy several rules, and the highest one counts. In the first row "google"
    // both starts a word and lies inside the title, and scores 720, not 520.
    expectScores({
        {"Open Google Chrome", "", {}, "google", 720},                  // a whole word is not the whole title
        {"Safari", "", {}, "safari", 1000},                             // the whole title
        {" Safari", "", {}, "safari", 720},                             // a leading space blocks equality and prefix
        {"Safari ", "", {}, "safari", 850},                             // a trailing space blocks only equality
        {"Wi-Fi", "", {}, "fi", 720},                                   // hyphens separate words
        {"Wi-Fi", "", {}, "i-f", 520},                                  // but the title keeps them
        {"Mail", "", {"webmail", "archive", "webarchive"}, "web", 430}, // all keyword prefixes before containment
        {"Mail", "", {"archived", "x", "archive"}, "chive", 320},
        {"Mail", "", {"WWW"}, "ww", 430},        // keywords are lower-cased for matching
        {"Mail", "Browser", {}, "browser", 180}, // the subtitle has no equality level
        {"", "", {}, "a", std::nullopt},         // nothing to match
        {"", "", {""}, "a", std::nullopt},
    });
}

TEST(LauncherCommandSearchMetadataTests, FoldsCaseFullyButNeverDiacritics) {
    // After "caf" the title goes on with a whole accented letter, so "caf" is a prefix while
    // "cafe" matches nothing.
    expectScores({
        {cafeComposed, "", {}, "cafe", std::nullopt},
        {cafeComposed, "", {}, "caf", 850},
        {cafeComposed, "", {}, "caf\u00e9", 1000},
        {"\u0130stanbul", "", {}, "i\u0307stanbul", 1000}, // İ lowers to i + combining dot above
        {"\u0130stanbul", "", {}, "i", std::nullopt},      // which never splits from its i
        {"STRA\u1E9EE", "", {}, "stra\u00dfe", 1000},      // capital sharp s lowers to ß
        {"Stra\u00dfe", "", {}, "strasse", std::nullopt},  // and ß does not expand
    });
}

TEST(LauncherCommandSearchMetadataTests, CanonicallyEquivalentSpellingsAreEqualHashAlikeAndScoreAlike) {
    const LauncherCommandSearchMetadata composed({}, 3, cafeComposed, "");
    const LauncherCommandSearchMetadata decomposed({}, 3, cafeDecomposed, "");
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(std::hash<LauncherCommandSearchMetadata>{}(composed),
              std::hash<LauncherCommandSearchMetadata>{}(decomposed));

    // searchForm() brings a typed token to the form the index holds, so the decomposed spelling
    // equals both titles in full.
    const auto token = LauncherCommandSearchIndex::searchForm(cafeDecomposed);
    for (const auto* metadata : {&composed, &decomposed}) {
        EXPECT_EQ(metadata->score(token), 1000);
        EXPECT_EQ(metadata->score("caf"), 850);
    }
    const LauncherCommandSearchMetadata keyword({cafeDecomposed}, 0, "Coffee", "");
    // A keyword equal to the token scores 430, the same as a mere keyword prefix, as keywords have
    // no equality level.
    EXPECT_EQ(keyword.score(LauncherCommandSearchIndex::searchForm(cafeComposed)), 430);
    EXPECT_EQ(keyword.keywords(), std::vector<std::string>{cafeDecomposed}); // stored as given
}

TEST(LauncherCommandSearchMetadataTests, NeverMatchesInsideACharacter) {
    // Text is compared by whole user-visible characters, not code points. In the first row the
    // title starts with the circled e, so the lone e counts as a word start (720), not as a title
    // prefix (850).
    expectScores({
        {"e\u20DD e", "", {}, "e", 720},                                // only the lone e matches
        {"e\u20DD", "", {}, "e", std::nullopt},                         // e with an enclosing circle is one character
        {"x\U0001F44D\U0001F3FD", "", {}, "x\U0001F44D", std::nullopt}, // the skin tone belongs to the thumb
        {"\U0001F1E9\U0001F1EA flag", "", {}, "\U0001F1E9", std::nullopt}, // half a flag
    });
}

TEST(LauncherCommandSearchMetadataTests, SplitsTitleWordsAtCharactersThatAreNeitherLettersNorNumbers) {
    struct Case {
        std::string title;
        std::vector<std::string> words;
    };
    // Words come out lower-cased and composed, in title order; a title of punctuation alone yields
    // none.
    const std::vector<Case> cases = {
        {"Open Google-Chrome (Beta)", {"open", "google", "chrome", "beta"}},
        {"macOS 15.2", {"macos", "15", "2"}},
        {"Don't Disturb", {"don", "t", "disturb"}},
        {"--- ...", {}},
        {"", {}},
        {"\u041E\u0442\u043A\u0440\u044B\u0442\u044C \u0444\u0430\u0439\u043B",
         {"\u043E\u0442\u043A\u0440\u044B\u0442\u044C", "\u0444\u0430\u0439\u043B"}},
        {"\u6587\u4EF6/\u30D5\u30A1\u30A4\u30EB", {"\u6587\u4EF6", "\u30D5\u30A1\u30A4\u30EB"}},
        {"\u0645\u0644\u0641 \u062C\u062F\u064A\u062F", {"\u0645\u0644\u0641", "\u062C\u062F\u064A\u062F"}},
        {"Party\U0001F389Time", {"party", "time"}}, // emoji separate words
        {cafeDecomposed + " au lait", {"caf\u00e9", "au", "lait"}},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(LauncherCommandSearchIndex(item.title, "", {}).titleWords, item.words) << item.title;
    }
}

TEST(LauncherCommandSearchMetadataTests, EqualityCoversEveryFieldOfTheIndex) {
    const LauncherCommandSearchMetadata base({"Internet"}, 1, "Chrome", "Browser");
    EXPECT_EQ(base, LauncherCommandSearchMetadata({"Internet"}, 1, "Chrome", "Browser"));
    EXPECT_NE(base, LauncherCommandSearchMetadata({"Internet"}, 1, "Safari", "Browser"));
    EXPECT_NE(base, LauncherCommandSearchMetadata({"Internet"}, 1, "Chrome", ""));
    // Both keyword lists index to "internet", so the difference must come from the keywords as
    // they were given.
    EXPECT_NE(base, LauncherCommandSearchMetadata({"internet"}, 1, "Chrome", "Browser")); // keywords as given
    EXPECT_NE(base, LauncherCommandSearchMetadata({"Internet"}, 2, "Chrome", "Browser"));
    EXPECT_EQ(base.index().keywords, std::vector<std::string>{"internet"});
}
