#pragma once

#include "FileSearchFeature/FileSearchIgnorePolicy.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestrovane {

struct FileSearchPreferences;

// The rules of one search over what a finder reports below one scope folder: hidden
// names (unless hidden files are wanted), the user's ignore patterns and the ignore
// files. A dropped folder takes everything below it along, so each folder met is
// judged once and its verdict serves all it holds. One search, one thread.
class FileSearchScopeFilter {
public:
    // `patterns` and `ignoreFileMemo` outlive the filter.
    FileSearchScopeFilter(const FileSearchIgnorePolicy& policy, std::string_view scope,
                          const IgnorePatternList& patterns, const FileSearchPreferences& preferences,
                          FileSearchIgnorePolicy::Memo& ignoreFileMemo);

    // Whether the item at `path` stays out of the results. Below the scope, the user's
    // patterns meet the path from the scope folder, and the folders holding the scope
    // take no part; elsewhere they meet it from the root of the file system.
    [[nodiscard]] bool drops(std::string_view path, bool isFolder);

private:
    [[nodiscard]] bool folderDropped(const std::string& folder, std::string_view base);
    // Whether the item's own name or path drops it, its folders having been judged.
    [[nodiscard]] bool dropsItself(const std::string& path, std::string_view base, bool isFolder);

    const FileSearchIgnorePolicy& policy_;
    std::string scope_;
    std::size_t scopeDepth_;
    const IgnorePatternList& patterns_;
    bool includeHiddenFiles_;
    bool useIgnoreFiles_;
    FileSearchIgnorePolicy::Memo& ignoreFileMemo_;
    std::unordered_map<std::string, bool> droppedFolders_;
};

} // namespace kestrovane
