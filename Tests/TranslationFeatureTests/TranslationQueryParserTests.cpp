/*
 * Checks how a typed phrase such as "translate hello to spanish" becomes a translation request:
 * the text, the target language, the id and, when a detector gives one, the source language. Most
 * tests run a table of inputs and expected values and name the entry at fault when one fails.
 * parse() takes its detector as an argument, so the parser tests pass small functions of their
 * own, while the last two tests go through the service, which uses the detector it was configured
 * with. Quote stripping, keys, trigger words and language phrases are static functions and are
 * checked without a detector.
 */
#include "TranslationFeature/TranslationQueryParser.hpp"

#include "TranslationFeature/TranslationService.hpp"

#include "Support/ScopedDefaultLocale.hpp"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <string>
#include <utility>
#include <vector>

namespace kestrovane {
namespace {

// What a recognised query must yield: the text without its quotes or outer spaces, the target's
// language code and its English name.
struct Expected {
    std::string text;
    std::string targetIdentifier;
    std::string targetName;
};

// An empty `expected` means that the parser must refuse the query.
struct ParseCase {
    const char* query;
    std::optional<Expected> expected;
};

// A detector that never recognises a language, so the source fields of a parsed query must stay
// empty.
std::optional<std::string> detectsNothing(std::string_view, std::string_view) {
    return std::nullopt;
}

// The forms covered are a verb with a connecting word, a text with a connecting word alone, and
// quoted text. Case and stray spaces around the phrase do not matter: "  hello in mandarín\n"
// gives "hello" and "zh". The target's name is in English whatever language the phrase is in, so
// "al Inglés" gives "English".
TEST(TranslationQueryParserTest, ReadsTheTextAndTargetOfEachForm) {
    const std::vector<ParseCase> cases = {
        {"translate hello to spanish", Expected{"hello", "es", "Spanish"}},
        {"Traducir hola al Inglés", Expected{"hola", "en", "English"}},
        {"traduci buenos días en alemán", Expected{"buenos días", "de", "German"}},
        {"hola al francés", Expected{"hola", "fr", "French"}},
        {"how are you in spanish", Expected{"how are you", "es", "Spanish"}},
        {"translate 'good morning' into japanese", Expected{"good morning", "ja", "Japanese"}},
        {"translate “buongiorno” to English", Expected{"buongiorno", "en", "English"}},
        {"translate hello to  SPANISH ", Expected{"hello", "es", "Spanish"}},
        {"  hello in mandarín\n", Expected{"hello", "zh", "Chinese"}},
        // The phrase does not resolve in pattern 1, nor "klingon" in pattern 3.
        {"translate hello to klingon", std::nullopt},
        // The phrase may hold only letters, white space and hyphens.
        {"translate hello to spanish!", std::nullopt},
        // The shortest text leaves "cook to spanish" as the phrase.
        {"translate how to cook to spanish", std::nullopt},
        // "a" is tried before "a la", leaving the phrase "la ingles".
        {"traduci casa a la ingles", std::nullopt},
        // Pattern 1 leaves no text inside the quotes; the generic pattern takes the rest.
        {"translate '' to french", Expected{"translate", "fr", "French"}},
        {"hi", std::nullopt},
        {"a en", std::nullopt},
        {"", std::nullopt},
    };
    const TranslationQueryParser parser;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.query);
        const auto query = parser.parse(testCase.query, detectsNothing);
        // ASSERT leaves the test when the two sides disagree, so in the branch below `expected` is
        // known to hold a value and can be read.
        ASSERT_EQ(query.has_value(), testCase.expected.has_value());
        if (query) {
            EXPECT_EQ(query->sourceText, testCase.expected->text);
            EXPECT_EQ(query->targetLanguageIdentifier, testCase.expected->targetIdentifier);
            EXPECT_EQ(query->targetLanguageName, testCase.expected->targetName);
            EXPECT_EQ(query->sourceLanguageIdentifier, std::nullopt);
            EXPECT_EQ(query->sourceLanguageName, std::nullopt);
        }
    }
}

struct IdCase {
    std::string query;
    std::string id;
};

TEST(TranslationQueryParserTest, NamesEachRequestByTargetAndTextKey) {
    // Keys stop at 80 characters. The two long texts start with the same 80 letters and differ
    // only after them, so both come down to the same id.
    const std::string eightyLetters(80, 'x');
    const std::vector<IdCase> cases = {
        {"translate hello to spanish", "translation:es:hello"},
        {"translate Hello! to german", "translation:de:Hello"},
        {"translate Hello? to german", "translation:de:Hello"},
        {"translate hello to german", "translation:de:hello"},
        {"translate ??? to french", "translation:fr:"},
        {"translate ¿qué tal, amigo? to english", "translation:en:qué-tal-amigo"},
        {"translate " + eightyLetters + " and more to french", "translation:fr:" + eightyLetters},
        {"translate " + eightyLetters + " other words to french", "translation:fr:" + eightyLetters},
    };
    const TranslationQueryParser parser;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.query);
        // The detected language takes no part in the id.
        const auto query =
            parser.parse(testCase.query, [](std::string_view, std::string_view) { return std::string("en"); });
        ASSERT_TRUE(query.has_value());
        EXPECT_EQ(query->id, testCase.id);
    }
}

// Runs of spaces and hyphens become one hyphen and those at the ends go, so "--a  --  b--" gives
// "a-b". Accents are not normalised: an "e" with a combining accent stays two code points. The
// last case shows that the limit counts characters, not bytes: 79 times "a" and an "é" make 80
// characters but 81 bytes, and only the "z" is dropped.
TEST(TranslationQueryParserTest, KeysKeepLettersMarksDigitsHyphensAndUnderscores) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Hello, world!", "Hello-world"},
        {"--a  --  b--", "a-b"},
        {"snake_case 42", "snake_case-42"},
        {"café über 日本語", "café-über-日本語"},
        {"e\u0301t\u00E9", "e\u0301t\u00E9"},
        {"!?.", ""},
        {std::string(79, 'a') + "éz", std::string(79, 'a') + "é"},
    };
    for (const auto& [text, key] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TranslationQueryParser::queryKey(text), key);
    }
}

// Nested quotes come off layer by layer, and the spaces inside and outside them go too, so "'
// spaced '" gives "spaced". An apostrophe within a word stays.
TEST(TranslationQueryParserTest, StripsQuotesOnlyAtTheEnds) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" 'good morning' ", "good morning"},
        {"\"“‘it's’”\"", "it's"},
        {"' spaced '", "spaced"},
        {"don't", "don't"},
        {"''", ""},
    };
    for (const auto& [text, stripped] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TranslationQueryParser::stripQuotes(text), stripped);
    }
}

// The launcher shows a translation answer for these queries before any text follows the word.
TEST(TranslationQueryParserTest, TriggerWordsOpenAQueryInAnyCaseBeforeASpace) {
    // The word has to stand at the start with a space after it, which rules out "translate" alone
    // and "translated text". "traduci" does not count here, although parse() accepts it as a verb.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"translate ", true},
        {"Translate hola", true},
        {"TRADUCIR casa al inglés", true},
        {"translate", false},
        {"translated text", false},
        {"traduci casa a la ingles", false},
        {"hola translate ", false},
        {"", false},
    };
    for (const auto& [query, opens] : cases) {
        EXPECT_EQ(TranslationQueryParser::opensWithTriggerWord(query), opens) << query;
    }
}

// The counts are fixed, so adding a language or a phrase means changing them here. The loop ties
// the tables together: a phrase's identifier must have a name, and looking the phrase up must lead
// back to that identifier.
TEST(TranslationQueryParserTest, HasTwelveTargetLanguagesAndTheirPhrases) {
    EXPECT_EQ(TranslationQueryParser::languageNames().size(), 12u);
    EXPECT_EQ(TranslationQueryParser::languagePhrases().size(), 38u);
    for (const auto& [phrase, identifier] : TranslationQueryParser::languagePhrases()) {
        SCOPED_TRACE(phrase);
        EXPECT_TRUE(TranslationQueryParser::languageNames().contains(identifier));
        EXPECT_EQ(TranslationQueryParser::resolveLanguage(phrase)->first, identifier);
    }
}

TEST(TranslationQueryParserTest, DetectsTheSourceOfTheStrippedTextForTheTarget) {
    const kestrovane::test::ScopedDefaultLocale english{icu::Locale::getUS()}; // language names read in English
    struct DetectionCase {
        std::optional<std::string> detected;
        std::optional<std::string> name;
    };
    const std::vector<DetectionCase> cases = {
        {"zh", "Chinese"},                   // a target language's own name
        {"zh-Hans", "Chinese (Simplified)"}, // the locale's name, capitalised
        {"fy", "Western Frisian"},           // every word capitalised
        {"xq", std::nullopt},                // the locale has no name for it
        {std::nullopt, std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.detected.value_or("none"));
        std::vector<std::pair<std::string, std::string>> calls;
        // The detector records its arguments before answering, so the test can check both what it
        // was asked and what became of its answer.
        const TranslationService service{
            .sourceLanguage = {.detect =
                                   [&](std::string_view text, std::string_view target) {
                                       calls.emplace_back(text, target);
                                       return testCase.detected;
                                   }},
            .translator = {},
            .parser = {},
        };
        const auto query = service.request("translate “ni hao” to english");
        ASSERT_TRUE(query.has_value());
        // Exactly one call, with the curly quotes already stripped and the target given as a code
        // rather than as the word typed.
        EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::string>>{{"ni hao", "en"}}));
        // The identifier is kept even when no name is found for it, as with "xq".
        EXPECT_EQ(query->sourceLanguageIdentifier, testCase.detected);
        EXPECT_EQ(query->sourceLanguageName, testCase.name);
    }
}

TEST(TranslationServiceTest, UnconfiguredClientsDetectNothingAndFailToTranslate) {
    const TranslationService service;
    const auto query = service.request("translate hello to french");
    ASSERT_TRUE(query.has_value());
    EXPECT_EQ(query->sourceLanguageIdentifier, std::nullopt);
    // Stays empty unless the completion runs. It is read straight after translate() returns, so an
    // unconfigured service has to answer before returning.
    std::optional<TranslationCommandState> answer;
    service.translate(*query, {}, [&](TranslationCommandState state) { answer = std::move(state); });
    EXPECT_EQ(answer, TranslationCommandState{TranslationCommandState::Failed{"Unable to translate"}});
}

} // namespace
} // namespace kestrovane
