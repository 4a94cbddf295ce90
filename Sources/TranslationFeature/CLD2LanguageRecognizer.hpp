#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// One guess at a text's language.
struct LanguageHypothesis {
    std::string identifier; // "es", "zh-Hans"; "un" for the undetermined language
    double probability = 0; // 0 to 1

    bool operator==(const LanguageHypothesis&) const = default;
};

// Guesses the language of a UTF-8 text on the device with CLD2, giving a best
// effort even for a word or two. Stateless; callable from any thread.
namespace CLD2LanguageRecognizer {

inline constexpr std::string_view undeterminedLanguage = "un";

// At most two guesses, best first, with the identifiers the translation
// endpoint knows ("he", "jv", "zh-Hans" where CLD2 says "iw", "jw", "zh").
[[nodiscard]] std::vector<LanguageHypothesis> hypotheses(std::string_view text);

} // namespace CLD2LanguageRecognizer

} // namespace kestrovane
