/*
 * Builds an ordered pattern list from raw lines and gives one verdict per item. Lines that yield
 * no pattern are dropped at construction, while the rest keep their order, because the verdict
 * depends on it. Paths must first go through components, so that both sides of a comparison are
 * folded the same way.
 */
#include "FileSearchFeature/IgnorePatternList.hpp"

#include "FileSearchFeature/FileSearchPaths.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane {

IgnorePatternList::IgnorePatternList(const std::vector<std::string>& lines, IgnorePattern::LeadingSlash leadingSlash) {
    for (const auto& line : lines) {
        if (auto pattern = IgnorePattern::read(line, leadingSlash)) {
            patterns_.push_back(std::move(*pattern));
        }
    }
}

IgnorePatternList IgnorePatternList::fromIgnoreFileLines(const std::vector<std::string>& lines) {
    return {lines, IgnorePattern::LeadingSlash::base};
}

IgnorePatternList IgnorePatternList::userPatterns(const std::vector<std::string>& patterns) {
    std::vector<std::string> lines;
    lines.reserve(patterns.size());
    std::transform(patterns.begin(), patterns.end(), std::back_inserter(lines),
                   [](const std::string& pattern) { return text::trimmed(pattern); });
    return {lines, IgnorePattern::LeadingSlash::fileSystemRoot};
}

std::vector<std::string> IgnorePatternList::ignoreFileLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<std::string> lines;
    while (!text.empty()) {
        // Without a line feed find gives npos, and the smaller value takes the rest of the text as
        // the last line.
        const auto end = std::min(text.find('\n'), text.size());
        auto line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        // The step over the line feed is capped at the end of the text. "a\n" therefore gives one
        // line, with no empty one after it.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::vector<IgnorePatternList::FoldedText> IgnorePatternList::components(std::string_view path) {
    std::vector<FoldedText> folded;
    for (const auto piece : file_search_paths::components(path)) {
        folded.push_back(WildcardPattern::fold(piece));
    }
    return folded;
}

std::optional<bool> IgnorePatternList::verdict(std::span<const FoldedText> components, std::size_t baseDepth,
                                               bool isFolder) const {
    // Searching from the back finds the deciding pattern first. With "*.log" then "!keep.log",
    // "keep.log" gives false and "other.log" gives true.
    const auto last = std::find_if(patterns_.rbegin(), patterns_.rend(), [&](const IgnorePattern& pattern) {
        return pattern.matches(components, baseDepth, isFolder);
    });
    if (last == patterns_.rend()) {
        return std::nullopt;
    }
    return !last->isNegated();
}

} // namespace kestrovane
