/*
 * Checks equality and hashing of the translation state and query types by putting them in
 * unordered sets, which need both. Values that differ must stay separate entries, and equal copies
 * must be found again.
 */
#include "TranslationFeature/TranslationValues.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace kestrovane {
namespace {

TEST(TranslationValuesTest, StatesHashByCaseThenPayload) {
    const TranslationResponse response{.sourceText = "hola",
                                       .sourceLanguageIdentifier = "es",
                                       .sourceLanguageName = "Spanish",
                                       .targetText = "hello",
                                       .targetLanguageIdentifier = "en",
                                       .targetLanguageName = "English"};
    auto otherResponse = response;
    otherResponse.targetText = "hi";
    // The last failure carries the same word, "hello", as the first response's target text, yet
    // must stay distinct because it is another case of the state.
    const std::vector<TranslationCommandState> distinct = {
        {TranslationCommandState::Translating{}},
        {TranslationCommandState::Translated{response}},
        {TranslationCommandState::Translated{otherResponse}},
        {TranslationCommandState::Failed{"Unable to translate"}},
        {TranslationCommandState::Failed{"hello"}},
    };
    // Building the set drops entries that compare equal, so a set as large as the list proves the
    // states distinct. A hash collision alone would not merge two.
    std::unordered_set<TranslationCommandState> states(distinct.begin(), distinct.end());
    EXPECT_EQ(states.size(), distinct.size());
    for (const auto& state : distinct) {
        auto copy = state;
        EXPECT_EQ(std::hash<TranslationCommandState>{}(copy), std::hash<TranslationCommandState>{}(state));
        EXPECT_TRUE(states.contains(copy));
    }
}

TEST(TranslationValuesTest, QueriesDifferingInAnyFieldAreDifferent) {
    const TranslationQuery query{.id = "translation:en:hola",
                                 .sourceText = "hola",
                                 .sourceLanguageIdentifier = "es",
                                 .sourceLanguageName = "Spanish",
                                 .targetLanguageIdentifier = "en",
                                 .targetLanguageName = "English"};
    auto undetected = query;
    undetected.sourceLanguageIdentifier.reset();
    undetected.sourceLanguageName.reset();
    // `query` is listed twice and becomes one entry; the copy without a source language is the
    // second.
    const std::unordered_set<TranslationQuery> queries = {query, undetected, query};
    EXPECT_EQ(queries.size(), 2u);
}

} // namespace
} // namespace kestrovane
