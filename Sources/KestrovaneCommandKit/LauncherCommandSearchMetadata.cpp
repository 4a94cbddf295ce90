#include "KestrovaneCommandKit/LauncherCommandSearchMetadata.hpp"

#include "KestrovaneShared/Text.hpp"

namespace kestrovane {

LauncherCommandSearchMetadata::LauncherCommandSearchMetadata(std::vector<std::string> keywords, std::int64_t priority,
                                                             std::string_view title, std::string_view subtitle)
    : keywords_(std::move(keywords)), priority_(priority), index_(title, subtitle, keywords_) {}

std::optional<int> LauncherCommandSearchMetadata::score(std::string_view token) const {
    // Cheap title tests first; the first rule that holds decides.
    if (token == index_.title) {
        return 1000;
    }
    if (text::hasPrefix(index_.title, token)) {
        return 850;
    }
    for (const auto& word : index_.titleWords) {
        if (text::hasPrefix(word, token)) {
            return 720;
        }
    }
    if (text::contains(index_.title, token)) {
        return 520;
    }
    for (const auto& keyword : index_.keywords) {
        if (text::hasPrefix(keyword, token)) {
            return 430;
        }
    }
    for (const auto& keyword : index_.keywords) {
        if (text::contains(keyword, token)) {
            return 320;
        }
    }
    if (text::contains(index_.subtitle, token)) {
        return 180;
    }
    return std::nullopt;
}

} // namespace kestrovane

std::size_t std::hash<kestrovane::LauncherCommandSearchMetadata>::operator()(
    const kestrovane::LauncherCommandSearchMetadata& value) const noexcept {
    return kestrovane::hashing::of(value.keywords(), value.priority(), value.index());
}
