/*
 * Decides for one scope which found items stay out of the results. drops picks the folder that
 * judging starts from, has folderDropped settle the folders in between, and then tests the item
 * itself with dropsItself. Folder verdicts are kept in droppedFolders_, and those of the ignore
 * files in the memo handed in by the caller.
 */
#include "FileSearchFeature/FileSearchScopeFilter.hpp"

#include "FileSearchFeature/FileSearchPaths.hpp"
#include "FileSearchFeature/FileSearchPreferences.hpp"

namespace kestrovane {

namespace paths = file_search_paths;

// scopeDepth_ is computed from scope_, so scope_ must stay declared before it in the class. For
// "/home/al" the depth is 2.
FileSearchScopeFilter::FileSearchScopeFilter(const FileSearchIgnorePolicy& policy, std::string_view scope,
                                             const IgnorePatternList& patterns,
                                             const FileSearchPreferences& preferences,
                                             FileSearchIgnorePolicy::Memo& ignoreFileMemo)
    : policy_(policy), scope_(paths::standardized(scope)), scopeDepth_(paths::components(scope_).size()),
      patterns_(patterns), includeHiddenFiles_(preferences.includeHiddenFiles),
      useIgnoreFiles_(preferences.useIgnoreFiles), ignoreFileMemo_(ignoreFileMemo) {}

bool FileSearchScopeFilter::drops(std::string_view path, bool isFolder) {
    const auto standard = paths::standardized(path);
    const std::string_view base = paths::isWithin(standard, scope_) ? std::string_view(scope_) : "/";
    // The scope itself is not tested for a hidden name or against the user's patterns, so a hidden
    // folder can be searched when it is chosen as the scope. The ignore files can still drop it.
    if (standard == base) {
        return useIgnoreFiles_ && policy_.isIgnoredByIgnoreFiles(standard, isFolder, ignoreFileMemo_);
    }
    const auto parent = paths::parent(standard);
    return (parent != base && folderDropped(parent, base)) || dropsItself(standard, base, isFolder);
}

bool FileSearchScopeFilter::folderDropped(const std::string& folder, std::string_view base) {
    // Up to the nearest folder already judged (or the base), then down again: a folder
    // below a dropped one is dropped without a look at its own name.
    const auto unjudged =
        paths::foldersUpTo(folder, base, [this](const std::string& above) { return droppedFolders_.contains(above); });
    // A miss means the climb ended at the base, which is never recorded and counts as kept. Both
    // bases can share the map, since a folder lies either within the scope or outside it.
    const auto known = droppedFolders_.find(unjudged.empty() ? folder : paths::parent(unjudged.back()));
    bool dropped = known != droppedFolders_.end() && known->second;
    for (auto below = unjudged.rbegin(); below != unjudged.rend(); ++below) {
        // Once "/s/a" is dropped, "/s/a/b" and "/s/a/b/c" are recorded as dropped without being
        // tested.
        dropped = dropped || dropsItself(*below, base, true);
        droppedFolders_.emplace(*below, dropped);
    }
    return dropped;
}

bool FileSearchScopeFilter::dropsItself(const std::string& path, std::string_view base, bool isFolder) {
    if (!includeHiddenFiles_ && paths::lastComponent(path).starts_with('.')) {
        return true;
    }
    // No verdict and a verdict of false both fail this comparison, so a pattern that keeps an item
    // does not shield it from the ignore files, which are asked last.
    if (!patterns_.empty() &&
        patterns_.verdict(IgnorePatternList::components(path), base == scope_ ? scopeDepth_ : 0, isFolder) == true) {
        return true;
    }
    return useIgnoreFiles_ && policy_.isIgnoredByIgnoreFiles(path, isFolder, ignoreFileMemo_);
}

} // namespace kestrovane
