#pragma once

#include "FileSearchFeature/WildcardPattern.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kestrovane {

// One line of an ignore file, as git reads it. "#" begins a comment, "!" re-includes
// what an earlier line ignored, "\#" and "\!" begin a pattern with that character,
// trailing spaces go unless escaped. A final "/" names folders only. Without another
// "/" the pattern meets the name of an item at any depth; with one it meets the path
// from the base folder (the ignore file's folder), where "**" stands for any number of
// folders, one at the end for everything inside.
class IgnorePattern {
public:
    // Where a line that begins with "/" is anchored: at the base folder, as in an
    // ignore file, or at the root of the file system, as the user's own list has it.
    enum class LeadingSlash { base, fileSystemRoot };

    // Nothing for a blank line, a comment, or a line that can name nothing ("/").
    [[nodiscard]] static std::optional<IgnorePattern> read(std::string_view line, LeadingSlash leadingSlash);

    [[nodiscard]] bool isNegated() const { return negated_; }

    // Whether it names the item whose folded components from the root of the file
    // system are `components`, the base folder being the first `baseDepth` of them.
    // The item lies below the base.
    [[nodiscard]] bool matches(std::span<const WildcardPattern::FoldedText> components, std::size_t baseDepth,
                               bool isFolder) const;

private:
    enum class Anchor { name, base, fileSystemRoot };
    // One component's pattern, or none for "**".
    using Piece = std::optional<WildcardPattern>;

    IgnorePattern(Anchor anchor, std::vector<Piece> pieces, bool negated, bool foldersOnly);

    [[nodiscard]] bool piecesMatch(std::span<const WildcardPattern::FoldedText> components) const;

    Anchor anchor_;
    std::vector<Piece> pieces_;
    bool negated_;
    bool foldersOnly_;
};

} // namespace kestrovane
