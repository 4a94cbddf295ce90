/*
 * Turns CLD2's summary of a text into language guesses with a probability from 0 to 1. A text that
 * CLD2 cannot take gives an empty list; otherwise its percentages are scaled and its codes go
 * through `identifier`, which renames the three that the translation endpoint spells differently.
 */
#include "Platform/Translation/CLD2LanguageRecognizer.hpp"

#include "KestrovaneShared/Text/LossyUTF8.hpp"

#include <cld2/public/compact_lang_det.h>
#include <cld2/public/encodings.h>
#include <cstdio> // the CLD2 header needs FILE

#include <array>
#include <limits>

namespace kestrovane::CLD2LanguageRecognizer {
namespace {

constexpr std::size_t hypothesisLimit = 2;

std::string identifier(CLD2::Language language) {
    const std::string_view code = CLD2::LanguageCode(language);
    if (code == "iw") {
        return "he";
    }
    if (code == "jw") {
        return "jv";
    }
    if (code == "zh") {
        return "zh-Hans";
    }
    return std::string(code);
}

} // namespace

std::vector<LanguageHypothesis> hypotheses(std::string_view text) {
    // CLD2 reads only well-formed UTF-8.
    if (text.size() > std::size_t(std::numeric_limits<int>::max()) || !isValidUTF8(text)) {
        return {};
    }
    // CLD2 writes three entries into each of these arrays, so they keep that size although only
    // the first `hypothesisLimit` are used.
    std::array<CLD2::Language, 3> languages{};
    std::array<int, 3> percents{};
    std::array<double, 3> scores{};
    int textBytes = 0;
    bool isReliable = false;
    const CLD2::CLDHints hints{nullptr, nullptr, CLD2::UNKNOWN_ENCODING, CLD2::UNKNOWN_LANGUAGE};
    CLD2::ExtDetectLanguageSummary(text.data(), int(text.size()), true, &hints, CLD2::kCLDFlagBestEffort,
                                   languages.data(), percents.data(), scores.data(), nullptr, &textBytes, &isReliable);
    std::vector<LanguageHypothesis> result;
    for (std::size_t index = 0; index < hypothesisLimit; ++index) {
        // A share of 87 percent becomes 0.87, the scale on which the translation factory compares
        // probabilities.
        result.push_back({identifier(languages[index]), percents[index] / 100.0});
    }
    return result;
}

} // namespace kestrovane::CLD2LanguageRecognizer
