/*
 * Prepares a command's texts for matching by passing title, subtitle and keywords through one
 * shared form.
 */
#include "KestrovaneCommandKit/LauncherCommandSearchIndex.hpp"

#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {

// The words are split from the converted member, not the raw parameter, so title must stay
// declared before titleWords.
LauncherCommandSearchIndex::LauncherCommandSearchIndex(std::string_view title, std::string_view subtitle,
                                                       const std::vector<std::string>& keywords)
    : title(searchForm(title)), titleWords(text::splitIntoWords(this->title)), subtitle(searchForm(subtitle)) {
    this->keywords.reserve(keywords.size());
    for (const auto& keyword : keywords) {
        this->keywords.push_back(searchForm(keyword));
    }
}

// Normalising comes last because lower-casing can itself leave text outside NFC.
std::string LauncherCommandSearchIndex::searchForm(std::string_view text) {
    return text::nfc(text::lowercased(text));
}

} // namespace kestrovane

std::size_t std::hash<kestrovane::LauncherCommandSearchIndex>::operator()(
    const kestrovane::LauncherCommandSearchIndex& value) const noexcept {
    return kestrovane::hashing::of(value.title, value.titleWords, value.subtitle, value.keywords);
}
