/*
 * Composes the shared text helpers into the title key and the ranking tokens.
 */
#include "LauncherFeature/Search/LauncherTextNormalizer.hpp"

#include "KestrovaneCommandKit/LauncherCommandSearchIndex.hpp"
#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane::LauncherTextNormalizer {

std::string normalize(std::string_view text) {
    // Folding runs first, then trimming, then collapsing: "  Café   Bar " becomes "cafe bar".
    return text::collapsingWhitespace(text::trimmed(text::foldedCaseAndDiacritics(text)));
}

std::vector<std::string> queryTokens(std::string_view query) {
    return text::splitAtWhitespace(LauncherCommandSearchIndex::searchForm(text::trimmed(query)));
}

} // namespace kestrovane::LauncherTextNormalizer
