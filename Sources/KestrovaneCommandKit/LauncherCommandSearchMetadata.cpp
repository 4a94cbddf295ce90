/*
 * Ties a command's keywords and priority to the index derived from them, and scores query tokens
 * against that index.
 */
#include "KestrovaneCommandKit/LauncherCommandSearchMetadata.hpp"

#include "KestrovaneCommandKit/LauncherTokenScore.hpp"

namespace kestrovane {

// The index reads the member keywords_, since the parameter is already moved from; keywords_ must
// therefore stay declared before index_.
LauncherCommandSearchMetadata::LauncherCommandSearchMetadata(std::vector<std::string> keywords, std::int64_t priority,
                                                             std::string_view title, std::string_view subtitle)
    : keywords_(std::move(keywords)), priority_(priority), index_(title, subtitle, keywords_) {}

// Passes the prepared texts, not the producer's keywords.
std::optional<int> LauncherCommandSearchMetadata::score(std::string_view token) const {
    return launcherTokenScore(index_.title, index_.titleWords, index_.keywords, index_.subtitle, token);
}

} // namespace kestrovane

std::size_t std::hash<kestrovane::LauncherCommandSearchMetadata>::operator()(
    const kestrovane::LauncherCommandSearchMetadata& value) const noexcept {
    return kestrovane::hashing::of(value.keywords(), value.priority(), value.index());
}
