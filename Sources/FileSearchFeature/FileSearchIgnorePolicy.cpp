#include "FileSearchFeature/FileSearchIgnorePolicy.hpp"

#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchPaths.hpp"

#include <sys/stat.h>

#include <algorithm>

namespace kestrovane {

namespace paths = file_search_paths;

FileSearchIgnorePolicy::FileSearchIgnorePolicy(std::string homeDirectory,
                                               std::shared_ptr<FileSearchIgnoreFilePatternCache> cache)
    : homeDirectory_(paths::standardized(homeDirectory)), cache_(std::move(cache)) {}

bool FileSearchIgnorePolicy::containsHiddenComponent(std::string_view path) {
    const auto pieces = paths::components(path);
    return std::any_of(pieces.begin(), pieces.end(), [](std::string_view piece) { return piece.front() == '.'; });
}

std::string FileSearchIgnorePolicy::relativePath(std::string_view path, std::string_view root) {
    const auto standardPath = paths::standardized(path);
    const auto standardRoot = paths::standardized(root);
    if (!paths::isWithin(standardPath, standardRoot)) {
        return standardPath;
    }
    auto remainder = std::string_view(standardPath).substr(standardRoot == "/" ? 0 : standardRoot.size());
    while (remainder.starts_with('/')) {
        remainder.remove_prefix(1);
    }
    return std::string(remainder);
}

bool FileSearchIgnorePolicy::matches(std::string_view path, const IgnorePatternList& patterns) const {
    if (patterns.empty()) {
        return false;
    }
    const auto expanded = paths::expandingTilde(path, homeDirectory_);
    const auto folded = WildcardPattern::fold(expanded);
    // A relative path (one relative to an ignore file's folder) has no home-relative form.
    const auto homeRelative =
        expanded.starts_with('/') ? WildcardPattern::fold(relativePath(expanded, homeDirectory_)) : folded;
    const auto pieces = paths::components(expanded);
    std::vector<WildcardPattern::FoldedText> foldedPieces;
    auto piecesFolded = [&]() -> const std::vector<WildcardPattern::FoldedText>& {
        if (foldedPieces.empty()) {
            for (const auto piece : pieces) {
                foldedPieces.push_back(WildcardPattern::fold(piece));
            }
        }
        return foldedPieces;
    };
    for (const auto& entry : patterns.entries()) {
        if (entry.containsSlash) {
            if (entry.pattern.matches(folded) || entry.pattern.matches(homeRelative)) {
                return true;
            }
            continue;
        }
        const auto& components = piecesFolded();
        // The name is the last component, so testing every component covers it.
        if (std::any_of(components.begin(), components.end(),
                        [&entry](const auto& piece) { return entry.pattern.matches(piece); })) {
            return true;
        }
    }
    return false;
}

bool FileSearchIgnorePolicy::isIgnoredByIgnoreFiles(std::string_view path, Memo& memo) const {
    const auto candidate = paths::standardized(path);
    struct stat info {};
    auto folder = ::stat(candidate.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? candidate : paths::parent(candidate);
    while (paths::isWithin(folder, homeDirectory_)) {
        auto found = memo.find(folder);
        if (found == memo.end()) {
            found = memo.emplace(folder, cache_->patterns(folder)).first;
        }
        if (!found->second->empty() && matches(relativePath(candidate, folder), *found->second)) {
            return true;
        }
        auto above = paths::parent(folder);
        if (above == folder) {
            return false;
        }
        folder = std::move(above);
    }
    return false;
}

bool FileSearchIgnorePolicy::dropsEverythingBelow(std::string_view folder, const IgnorePatternList& patterns,
                                                  bool includeHiddenFiles) const {
    if (!includeHiddenFiles && containsHiddenComponent(folder)) {
        return true;
    }
    const auto expanded = paths::expandingTilde(folder, homeDirectory_);
    const auto folded = WildcardPattern::fold(expanded);
    const auto homeRelative = WildcardPattern::fold(relativePath(expanded, homeDirectory_));
    const auto pieces = paths::components(expanded);
    for (const auto& entry : patterns.entries()) {
        // A name pattern that meets a component meets it in every path below; a path
        // pattern does so only when a final "*" can take up the rest of a longer path.
        if (!entry.containsSlash) {
            if (std::any_of(pieces.begin(), pieces.end(),
                            [&entry](std::string_view piece) { return entry.pattern.matches(piece); })) {
                return true;
            }
        } else if (entry.pattern.endsWithStar() &&
                   (entry.pattern.matches(folded) || entry.pattern.matches(homeRelative))) {
            return true;
        }
    }
    return false;
}

} // namespace kestrovane
