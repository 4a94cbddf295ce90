#include "FileSearchFeature/FileSearchIgnorePolicy.hpp"

#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchPaths.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace kestrovane {

namespace paths = file_search_paths;

namespace {

using FoldedText = WildcardPattern::FoldedText;

// The texts one path offers the patterns.
struct PatternTargets {
    std::optional<FoldedText> wholePath; // met by patterns that begin with "/"
    std::vector<FoldedText> pathForms;   // met by the other patterns with "/"
    std::vector<FoldedText> components;  // met by patterns without "/"
};

std::vector<FoldedText> foldedComponents(std::string_view path) {
    std::vector<FoldedText> folded;
    for (const auto piece : paths::components(path)) {
        folded.push_back(WildcardPattern::fold(piece));
    }
    return folded;
}

// `path` (standardized) as it lies below `root`; below "/" when it lies elsewhere.
std::string belowRoot(const std::string& path, std::string_view root) {
    const auto standardRoot = paths::standardized(root);
    return FileSearchIgnorePolicy::relativePath(path, paths::isWithin(path, standardRoot) ? standardRoot : "/");
}

// A path found below a scope folder: the rooted form lets "**/tmp/**" reach a "tmp"
// folder right inside the scope; the bare form serves patterns written like "Documents/*.pdf".
PatternTargets scopeTargets(const std::string& path, std::string_view root) {
    const auto relative = belowRoot(path, root);
    return {WildcardPattern::fold(path),
            {WildcardPattern::fold("/" + relative), WildcardPattern::fold(relative)},
            foldedComponents(relative)};
}

// A path relative to an ignore file's folder, which is all its patterns meet.
PatternTargets ignoreFileTargets(const std::string& relative) {
    return {std::nullopt, {WildcardPattern::fold(relative)}, foldedComponents(relative)};
}

bool meetsAny(const WildcardPattern& pattern, const std::vector<FoldedText>& texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [&pattern](const FoldedText& text) { return pattern.matches(text); });
}

bool fires(const IgnorePatternList::Entry& entry, const PatternTargets& targets) {
    if (!entry.containsSlash) {
        return meetsAny(entry.pattern, targets.components);
    }
    if (entry.beginsWithSlash) {
        return targets.wholePath && entry.pattern.matches(*targets.wholePath);
    }
    return meetsAny(entry.pattern, targets.pathForms);
}

bool anyFires(const IgnorePatternList& patterns, const PatternTargets& targets) {
    const auto& entries = patterns.entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&targets](const IgnorePatternList::Entry& entry) { return fires(entry, targets); });
}

} // namespace

FileSearchIgnorePolicy::FileSearchIgnorePolicy(std::string homeDirectory,
                                               std::shared_ptr<FileSearchIgnoreFilePatternCache> cache)
    : homeDirectory_(paths::standardized(homeDirectory)), cache_(std::move(cache)) {}

bool FileSearchIgnorePolicy::containsHiddenComponent(std::string_view path, std::string_view root) {
    const auto relative = belowRoot(paths::standardized(path), root);
    const auto pieces = paths::components(relative);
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

bool FileSearchIgnorePolicy::matches(std::string_view path, std::string_view root,
                                     const IgnorePatternList& patterns) const {
    if (patterns.empty()) {
        return false;
    }
    return anyFires(patterns, scopeTargets(paths::standardized(paths::expandingTilde(path, homeDirectory_)),
                                           paths::expandingTilde(root, homeDirectory_)));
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
        if (!found->second->empty() && anyFires(*found->second, ignoreFileTargets(relativePath(candidate, folder)))) {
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

bool FileSearchIgnorePolicy::dropsEverythingBelow(std::string_view folder, std::string_view root,
                                                  const IgnorePatternList& patterns, bool includeHiddenFiles) const {
    if (!includeHiddenFiles && containsHiddenComponent(folder, root)) {
        return true;
    }
    const auto targets = scopeTargets(paths::standardized(paths::expandingTilde(folder, homeDirectory_)),
                                      paths::expandingTilde(root, homeDirectory_));
    const auto& entries = patterns.entries();
    // A name pattern that meets a component meets it in every path below; a path
    // pattern does so only when a final "*" can take up the rest of a longer path.
    return std::any_of(entries.begin(), entries.end(), [&targets](const IgnorePatternList::Entry& entry) {
        return (!entry.containsSlash || entry.pattern.endsWithStar()) && fires(entry, targets);
    });
}

} // namespace kestrovane
