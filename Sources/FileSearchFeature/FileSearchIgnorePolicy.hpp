#pragma once

#include "FileSearchFeature/IgnorePatternList.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestrovane {

class FileSearchIgnoreFilePatternCache;

// The three tests that keep a found path out of the results: hidden components, the
// user's ignore patterns, and the ignore files between the path and the home folder.
class FileSearchIgnorePolicy {
public:
    // Folder path to that folder's ignore-file patterns, filled during one search so
    // each folder is looked up once per search.
    using Memo = std::unordered_map<std::string, std::shared_ptr<const IgnorePatternList>>;

    FileSearchIgnorePolicy(std::string homeDirectory, std::shared_ptr<FileSearchIgnoreFilePatternCache> cache);

    [[nodiscard]] const std::string& homeDirectory() const { return homeDirectory_; }

    // Any component beginning with ".", the scope's own components included.
    [[nodiscard]] static bool containsHiddenComponent(std::string_view path);

    // Patterns with "/" meet the whole path, then the path relative to the home folder;
    // the others meet the name, then each component. A leading "~" means the home folder.
    [[nodiscard]] bool matches(std::string_view path, const IgnorePatternList& patterns) const;

    // Whether an ignore file in the path's folder or any folder above it, up to the home
    // folder, drops it; each folder's patterns meet the path relative to that folder.
    [[nodiscard]] bool isIgnoredByIgnoreFiles(std::string_view path, Memo& memo) const;

    // The path relative to `root` when it lies below it, else the standardized path.
    [[nodiscard]] static std::string relativePath(std::string_view path, std::string_view root);

    // Whether everything below `folder` is certain to be dropped by the hidden test or
    // the user's patterns, so a walk need not enter it.
    [[nodiscard]] bool dropsEverythingBelow(std::string_view folder, const IgnorePatternList& patterns,
                                            bool includeHiddenFiles) const;

private:
    std::string homeDirectory_;
    std::shared_ptr<FileSearchIgnoreFilePatternCache> cache_;
};

} // namespace kestrovane
