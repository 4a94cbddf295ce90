#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrovane {

// What the store, the imports, the catalogue and the runtimes ask of the file
// system besides reading and writing whole files, which they do themselves.
// Every operation may be called from any thread. Paths are bytes and are used
// as given. Failures throw the operation's std::filesystem_error, or for the
// trash an error whose what() says why not.
struct StoreListingOptions {
    bool skipsHiddenFiles = false; // names starting with "."
};

class StoreFileSystem {
public:
    using ListingOptions = StoreListingOptions;

    virtual ~StoreFileSystem() = default;

    [[nodiscard]] virtual bool fileExists(const std::filesystem::path& path) const = 0;
    // False for a regular file and for nothing.
    [[nodiscard]] virtual bool directoryExists(const std::filesystem::path& path) const = 0;
    // A regular file (links followed) that the user may run.
    [[nodiscard]] virtual bool isExecutableFile(const std::filesystem::path& path) const = 0;
    // A folder itself (not a link to one) owned by the user, without access for
    // group or others.
    [[nodiscard]] virtual bool isPrivateDirectory(const std::filesystem::path& path) const = 0;
    // The bytes the disk gives a regular file (a link is not followed); 0 for
    // anything else and for what cannot be read.
    [[nodiscard]] virtual std::int64_t allocatedBytes(const std::filesystem::path& path) const = 0;
    // The folder's immediate entries, in the order the system lists them.
    [[nodiscard]] virtual std::vector<std::filesystem::path> contentsOfDirectory(const std::filesystem::path& folder,
                                                                                 ListingOptions options = {}) const = 0;
    // Everything below `root`, depth first, in the order the system lists it:
    // folders named in `skippedFolderNames` are neither returned nor entered
    // (a file of such a name is returned), and nothing deeper than `maximumDepth`
    // (a direct child has depth 1) is returned or entered. Unreadable entries
    // are left out; a missing root gives nothing. Links are not followed.
    [[nodiscard]] virtual std::vector<std::filesystem::path>
    enumerateItems(const std::filesystem::path& root, ListingOptions options = {},
                   std::optional<int> maximumDepth = std::nullopt,
                   const std::set<std::string>& skippedFolderNames = {}) const = 0;
    // The folder and missing parents, private to the user (0700); an existing
    // folder is fine and keeps its mode.
    virtual void createDirectory(const std::filesystem::path& folder) const = 0;
    virtual void copyItem(const std::filesystem::path& source, const std::filesystem::path& destination) const = 0;
    virtual void moveItem(const std::filesystem::path& source, const std::filesystem::path& destination) const = 0;
    // Deletes a file or a whole folder; a missing item is an error.
    virtual void removeItem(const std::filesystem::path& path) const = 0;
    virtual void setPermissions(std::filesystem::perms permissions, const std::filesystem::path& path) const = 0;
    // Into the desktop's trash, where the file manager can put it back.
    virtual void trashItem(const std::filesystem::path& path) const = 0;
    [[nodiscard]] virtual std::filesystem::path temporaryDirectory() const = 0;
};

} // namespace kestrovane
