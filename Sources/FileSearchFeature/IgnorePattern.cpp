/*
 * Turns one line of text into an anchored list of component patterns and tests item paths against
 * it. read strips the markers from the line in a fixed order, and what remains decides the anchor.
 * matches then compares the last component for a name anchor, or walks the pieces over the
 * components from the base folder or from the root.
 */
#include "FileSearchFeature/IgnorePattern.hpp"

#include "FileSearchFeature/WildcardWalk.hpp"

#include <utility>

namespace kestrovane {
namespace {

// Spaces at the end go, unless a backslash keeps the first of them.
std::string_view withoutTrailingSpaces(std::string_view line) {
    // Where the current run of unescaped spaces began; another character clears it. For "a\" and
    // two spaces, the first space is skipped as escaped and the second starts the run, so one
    // space stays.
    std::optional<std::size_t> trailingSpaces;
    for (std::size_t index = 0; index < line.size(); ++index) {
        if (line[index] == ' ') {
            trailingSpaces = trailingSpaces.value_or(index);
            continue;
        }
        if (line[index] == '\\') {
            ++index;
        }
        trailingSpaces.reset();
    }
    return line.substr(0, trailingSpaces.value_or(line.size()));
}

} // namespace

IgnorePattern::IgnorePattern(Anchor anchor, std::vector<Piece> pieces, bool negated, bool foldersOnly)
    : anchor_(anchor), pieces_(std::move(pieces)), negated_(negated), foldersOnly_(foldersOnly) {}

std::optional<IgnorePattern> IgnorePattern::read(std::string_view line, LeadingSlash leadingSlash) {
    if (line.starts_with('#')) {
        return std::nullopt;
    }
    // Spaces must go before the final "/" is looked for, or "build/ " would not count as a folder
    // pattern.
    auto text = withoutTrailingSpaces(line);
    const bool negated = text.starts_with('!');
    text.remove_prefix(negated ? 1 : 0);
    const bool foldersOnly = text.ends_with('/');
    text.remove_suffix(foldersOnly ? 1 : 0);
    if (text.empty()) {
        return std::nullopt;
    }
    // The final "/" is already gone here, so "build/" still meets a name at any depth.
    if (text.find('/') == std::string_view::npos) {
        return IgnorePattern(Anchor::name, {WildcardPattern(text)}, negated, foldersOnly);
    }
    auto anchor = Anchor::base;
    if (text.starts_with('/')) {
        anchor = leadingSlash == LeadingSlash::base ? Anchor::base : Anchor::fileSystemRoot;
        text.remove_prefix(1);
    }
    std::vector<Piece> pieces;
    for (const auto& component : WildcardPattern::components(text)) {
        if (component == U"**") {
            pieces.emplace_back(std::nullopt);
        } else {
            pieces.emplace_back(WildcardPattern::fromFolded(component));
        }
    }
    // A final "**" stands for what lies inside, so it takes at least one component.
    if (!pieces.back()) {
        pieces.back() = WildcardPattern::fromFolded(U"*");
        pieces.emplace_back(std::nullopt);
    }
    return IgnorePattern(anchor, std::move(pieces), negated, foldersOnly);
}

bool IgnorePattern::matches(std::span<const WildcardPattern::FoldedText> components, std::size_t baseDepth,
                            bool isFolder) const {
    // The depth test also keeps back() and subspan within the components.
    if ((foldersOnly_ && !isFolder) || components.size() <= baseDepth) {
        return false;
    }
    switch (anchor_) {
    case Anchor::name:
        return pieces_.front()->matches(components.back());
    case Anchor::base:
        return piecesMatch(components.subspan(baseDepth));
    case Anchor::fileSystemRoot:
        return piecesMatch(components);
    }
    return false;
}

bool IgnorePattern::piecesMatch(std::span<const WildcardPattern::FoldedText> components) const {
    // One level up from WildcardPattern: pieces meet whole components, "**" is the star.
    return wildcardWalk(
        pieces_.size(), components.size(), [this](std::size_t piece) { return !pieces_[piece]; },
        [this, components](std::size_t piece, std::size_t component) {
            return pieces_[piece]->matches(components[component]);
        });
}

} // namespace kestrovane
