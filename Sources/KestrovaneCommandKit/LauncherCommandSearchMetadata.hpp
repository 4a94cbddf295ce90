#pragma once

#include "KestrovaneCommandKit/LauncherCommandSearchIndex.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// A command's keywords and priority with the index derived from them and from
// a title and subtitle. Producers pass an empty title and subtitle: the command
// builder rebuilds the index from the command's own presentation.
class LauncherCommandSearchMetadata {
public:
    LauncherCommandSearchMetadata(std::vector<std::string> keywords, std::int64_t priority, std::string_view title = {},
                                  std::string_view subtitle = {});

    // As the producer gave them: case and order unchanged.
    [[nodiscard]] const std::vector<std::string>& keywords() const { return keywords_; }
    // A tie-break after score and category; smaller first, may be negative.
    [[nodiscard]] std::int64_t priority() const { return priority_; }
    [[nodiscard]] const LauncherCommandSearchIndex& index() const { return index_; }

    // How well one query token matches: 1000 the whole title, 850 a title prefix,
    // 720 a title word's prefix, 520 inside the title, 430 a keyword prefix, 320
    // inside a keyword, 180 inside the subtitle; none when nothing matches. The
    // token must be in LauncherCommandSearchIndex::searchForm and free of white
    // space. Never matches part of a character; allocates nothing.
    [[nodiscard]] std::optional<int> score(std::string_view token) const;

    bool operator==(const LauncherCommandSearchMetadata&) const = default;

private:
    std::vector<std::string> keywords_;
    std::int64_t priority_ = 0;
    LauncherCommandSearchIndex index_;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommandSearchMetadata)
