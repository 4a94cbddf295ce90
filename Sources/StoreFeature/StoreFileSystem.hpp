#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrovane {

// The one gate of all file-system work of the store, the imports, the
// catalogue and the runtimes: every call below takes one lock around exactly
// one file-system operation, so calls from any thread never interleave. Whole
// file reads and writes, network reads and child processes happen outside it;
// the lock is not re-entrant and no operation calls another while holding it.
// Paths are bytes and are used as given. Failures throw the operation's
// std::filesystem_error (or TrashError) unchanged, the lock released.
struct StoreListingOptions {
    bool skipsHiddenFiles = false; // names starting with "."
};

class StoreFileSystem {
public:
    using ListingOptions = StoreListingOptions;

    [[nodiscard]] bool fileExists(const std::filesystem::path& path) const;
    // False for a regular file and for nothing.
    [[nodiscard]] bool directoryExists(const std::filesystem::path& path) const;
    // A regular file (links followed) that the user may run.
    [[nodiscard]] bool isExecutableFile(const std::filesystem::path& path) const;
    // A folder itself (not a link to one) owned by the user, without access for
    // group or others.
    [[nodiscard]] bool isPrivateDirectory(const std::filesystem::path& path) const;
    // The folder's immediate entries, in the order the system lists them.
    [[nodiscard]] std::vector<std::filesystem::path> contentsOfDirectory(const std::filesystem::path& folder,
                                                                         ListingOptions options = {}) const;
    // Everything below `root`, depth first, in the order the system lists it:
    // folders named in `skippedFolderNames` are neither returned nor entered
    // (a file of such a name is returned), and nothing deeper than `maximumDepth`
    // (a direct child has depth 1) is returned or entered. Unreadable entries
    // are left out; a missing root gives nothing. Links are not followed.
    [[nodiscard]] std::vector<std::filesystem::path>
    enumerateItems(const std::filesystem::path& root, ListingOptions options = {},
                   std::optional<int> maximumDepth = std::nullopt,
                   const std::set<std::string>& skippedFolderNames = {}) const;
    // The folder and missing parents, private to the user (0700); an existing
    // folder is fine and keeps its mode.
    void createDirectory(const std::filesystem::path& folder) const;
    void copyItem(const std::filesystem::path& source, const std::filesystem::path& destination) const;
    void moveItem(const std::filesystem::path& source, const std::filesystem::path& destination) const;
    // Deletes a file or a whole folder; a missing item is an error.
    void removeItem(const std::filesystem::path& path) const;
    void setPermissions(std::filesystem::perms permissions, const std::filesystem::path& path) const;
    // Into the desktop's trash, where the file manager can put it back.
    void trashItem(const std::filesystem::path& path) const;
    [[nodiscard]] std::filesystem::path temporaryDirectory() const;

private:
    mutable std::mutex lock_;
};

} // namespace kestrovane
