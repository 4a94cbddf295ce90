#pragma once

#include "KestrovaneShared/Text/Text.hpp"

#include <optional>
#include <string_view>

namespace kestrovane {

// text::hasPrefix with its first-byte test inlined: a keystroke tests hundreds of
// thousands of words, and that byte turns away nearly all of them without a call.
[[nodiscard]] inline bool launcherTextHasPrefix(std::string_view text, std::string_view prefix) {
    if (!prefix.empty() && (text.empty() || text.front() != prefix.front())) {
        return false;
    }
    return text::hasPrefix(text, prefix);
}

// How well one query token matches a command's prepared search texts: 1000 the
// whole title, 850 a title prefix, 720 a title word's prefix, 520 inside the title,
// 430 a keyword prefix, 320 inside a keyword, 180 inside the subtitle; none when
// nothing matches. The first rule that holds decides. Shared by a command's own
// metadata and the catalogue's packed copy of the same texts, so both score alike.
template <typename Words>
[[nodiscard]] std::optional<int> launcherTokenScore(std::string_view title, const Words& titleWords,
                                                    const Words& keywords, std::string_view subtitle,
                                                    std::string_view token) {
    if (token == title) {
        return 1000;
    }
    if (launcherTextHasPrefix(title, token)) {
        return 850;
    }
    for (const auto& word : titleWords) {
        if (launcherTextHasPrefix(word, token)) {
            return 720;
        }
    }
    if (text::contains(title, token)) {
        return 520;
    }
    for (const auto& keyword : keywords) {
        if (launcherTextHasPrefix(keyword, token)) {
            return 430;
        }
    }
    for (const auto& keyword : keywords) {
        if (text::contains(keyword, token)) {
            return 320;
        }
    }
    if (text::contains(subtitle, token)) {
        return 180;
    }
    return std::nullopt;
}

} // namespace kestrovane
