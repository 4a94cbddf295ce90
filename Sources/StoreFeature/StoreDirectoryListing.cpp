/*
 * Lists folders for the store, either one level or a whole tree, leaving out hidden names on
 * request. The flat listing throws on a folder it cannot read, while the tree walk returns what it
 * has gathered so far.
 */
#include "StoreFeature/StoreDirectoryListing.hpp"

namespace kestrovane::StoreDirectoryListing {
namespace {

namespace fs = std::filesystem;

bool isHidden(const fs::path& path) {
    return path.filename().native().starts_with('.');
}

} // namespace

std::vector<fs::path> contents(const fs::path& folder, StoreListingOptions options) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!options.skipsHiddenFiles || !isHidden(entry.path())) {
            entries.push_back(entry.path());
        }
    }
    return entries;
}

std::vector<fs::path> items(const fs::path& root, StoreListingOptions options, std::optional<int> maximumDepth,
                            const std::set<std::string>& skippedFolderNames) {
    std::vector<fs::path> items;
    std::error_code error;
    fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error);
    // A missing or unreadable root gives an empty list, not an exception.
    if (error) {
        return items;
    }
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(error)) {
        if (error) {
            break; // the folder vanished or cannot be read further
        }
        const auto& entry = *walk;
        // depth() counts from 0, so root/a is 1 and root/a/b is 2; a maximum of 1 keeps the
        // immediate entries.
        const int depth = walk.depth() + 1;
        std::error_code statusError;
        // A link to a folder is treated as a plain entry, so skippedFolderNames does not apply to
        // it.
        const bool isFolder = entry.is_directory(statusError) && !entry.is_symlink(statusError);
        const bool skipped = (isFolder && skippedFolderNames.contains(entry.path().filename().native())) ||
                             (maximumDepth && depth > *maximumDepth) ||
                             (options.skipsHiddenFiles && isHidden(entry.path()));
        if (skipped) {
            // Prunes the subtree as well as the entry; `continue` alone would still descend into
            // it.
            walk.disable_recursion_pending();
            continue;
        }
        items.push_back(entry.path());
    }
    return items;
}

} // namespace kestrovane::StoreDirectoryListing
