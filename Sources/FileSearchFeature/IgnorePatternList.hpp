#pragma once

#include "FileSearchFeature/IgnorePattern.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The patterns of one ignore file, or of the user's own list, in their order. As in
// git, the last pattern that names an item decides, so a "!" line re-includes what an
// earlier line ignored.
class IgnorePatternList {
public:
    using FoldedText = WildcardPattern::FoldedText;

    IgnorePatternList() = default;
    // The lines of ignore files, as `ignoreFileLines` gives them.
    [[nodiscard]] static IgnorePatternList fromIgnoreFileLines(const std::vector<std::string>& lines);
    // The user's own patterns: each trimmed, a leading "/" anchored at the root of the
    // file system, the others at the folder searched.
    [[nodiscard]] static IgnorePatternList userPatterns(const std::vector<std::string>& patterns);

    // The lines of an ignore file as git cuts them: at line feeds, a carriage return
    // that ends a line dropped, a byte-order mark at the start skipped.
    [[nodiscard]] static std::vector<std::string> ignoreFileLines(std::string_view text);

    // A standardized path as the patterns meet it: its components from the root, folded.
    [[nodiscard]] static std::vector<FoldedText> components(std::string_view path);

    [[nodiscard]] bool empty() const { return patterns_.empty(); }
    [[nodiscard]] std::size_t size() const { return patterns_.size(); }

    // For the item with these components below the base folder (the first `baseDepth`
    // of them): true when the list ignores it, false when a "!" line re-includes it,
    // nothing when no line names it. Folders above the item are not consulted.
    [[nodiscard]] std::optional<bool> verdict(std::span<const FoldedText> components, std::size_t baseDepth,
                                              bool isFolder) const;

private:
    IgnorePatternList(const std::vector<std::string>& lines, IgnorePattern::LeadingSlash leadingSlash);

    std::vector<IgnorePattern> patterns_;
};

} // namespace kestrovane
