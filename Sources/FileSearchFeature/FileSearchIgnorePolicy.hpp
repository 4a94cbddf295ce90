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

    // Any component below the scope folder `root` that begins with "."; the folders
    // holding the scope never count, so a scope inside a hidden folder is searched.
    [[nodiscard]] static bool containsHiddenComponent(std::string_view path, std::string_view root);

    // Whether a user pattern drops `path`, found below the scope folder `root`. Patterns
    // with "/" meet the path below `root`, both as "/a/b" and as "a/b", except those
    // that begin with "/", which meet the whole path; the others meet each component
    // below `root`. Folders holding the scope take no part unless a pattern names them
    // from the root. A leading "~" means the home folder.
    [[nodiscard]] bool matches(std::string_view path, std::string_view root, const IgnorePatternList& patterns) const;

    // Whether an ignore file in the path's folder or any folder above it, up to the home
    // folder, drops it; each folder's patterns meet the path relative to that folder.
    [[nodiscard]] bool isIgnoredByIgnoreFiles(std::string_view path, Memo& memo) const;

    // The path relative to `root` when it lies below it, else the standardized path.
    [[nodiscard]] static std::string relativePath(std::string_view path, std::string_view root);

    // Whether everything below `folder`, inside the scope folder `root`, is certain to be
    // dropped by the hidden test or the user's patterns, so a walk need not enter it.
    [[nodiscard]] bool dropsEverythingBelow(std::string_view folder, std::string_view root,
                                            const IgnorePatternList& patterns, bool includeHiddenFiles) const;

private:
    std::string homeDirectory_;
    std::shared_ptr<FileSearchIgnoreFilePatternCache> cache_;
};

} // namespace kestrovane
