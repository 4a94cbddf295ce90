#pragma once

#include "TranslationFeature/LanguageHypothesis.hpp"

#include <string_view>
#include <vector>

// Guesses the language of a UTF-8 text on the device with CLD2, giving a best
// effort even for a word or two. Stateless; callable from any thread.
namespace kestrovane::CLD2LanguageRecognizer {

// At most two guesses, best first, with the identifiers the translation
// endpoint knows ("he", "jv", "zh-Hans" where CLD2 says "iw", "jw", "zh").
[[nodiscard]] std::vector<LanguageHypothesis> hypotheses(std::string_view text);

} // namespace kestrovane::CLD2LanguageRecognizer
