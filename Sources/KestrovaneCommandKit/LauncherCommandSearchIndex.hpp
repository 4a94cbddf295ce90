#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The lower-cased texts a command is scored against, prepared once when the
// command is built so that scoring a query only compares strings. Every text is
// kept in NFC, so canonically equivalent spellings compare and hash alike.
struct LauncherCommandSearchIndex {
    std::string title{};
    std::vector<std::string> titleWords{}; // the title's words, in order
    std::string subtitle{};
    std::vector<std::string> keywords{}; // same order and count as the metadata's keywords

    LauncherCommandSearchIndex() = default;
    LauncherCommandSearchIndex(std::string_view title, std::string_view subtitle,
                               const std::vector<std::string>& keywords);

    // The form the index keeps its texts in, and the form query tokens must be
    // given in: lower-cased (Unicode default mapping) and in NFC. Nothing is
    // trimmed or folded further.
    [[nodiscard]] static std::string searchForm(std::string_view text);

    bool operator==(const LauncherCommandSearchIndex&) const = default;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommandSearchIndex)
