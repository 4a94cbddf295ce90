/*
 * Serves the store's file operations from the real disk. Checks on a single path use error codes,
 * so a failure reads as false or 0, while failed changes throw. Listings are passed on to
 * StoreDirectoryListing.
 */
#include "Support/Store/DiskStoreFileSystem.hpp"

#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "StoreFeature/StoreDirectoryListing.hpp"

#include <stdexcept>

namespace kestrovane::test {

namespace fs = std::filesystem;

bool DiskStoreFileSystem::fileExists(const fs::path& path) const {
    std::error_code error;
    // Follows symbolic links, so a dangling link does not exist here.
    return fs::exists(path, error);
}

bool DiskStoreFileSystem::directoryExists(const fs::path& path) const {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool DiskStoreFileSystem::isExecutableFile(const fs::path& path) const {
    std::error_code error;
    const auto status = fs::status(path, error);
    constexpr auto runnable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // The status follows links, so a link to a runnable file counts. Mode 0644 has no bit of the
    // mask, 0744 has one; the file type check keeps out folders, whose execute bits mean search
    // access.
    return !error && fs::is_regular_file(status) && (status.permissions() & runnable) != fs::perms::none;
}

bool DiskStoreFileSystem::isPrivateDirectory(const fs::path& path) const {
    std::error_code error;
    // Does not follow links, so a link to a private folder is not itself one. Mode 0700 passes,
    // 0750 does not.
    const auto status = fs::symlink_status(path, error);
    constexpr auto shared = fs::perms::group_all | fs::perms::others_all;
    return !error && fs::is_directory(status) && (status.permissions() & shared) == fs::perms::none;
}

std::int64_t DiskStoreFileSystem::allocatedBytes(const fs::path& path) const {
    std::error_code error;
    // Folders, missing paths and symbolic links count 0; a link's target is not measured.
    if (!fs::is_regular_file(fs::symlink_status(path, error))) {
        return 0;
    }
    const auto size = fs::file_size(path, error);
    // On failure file_size gives the largest unsigned value, which the cast would turn into -1.
    return error ? 0 : static_cast<std::int64_t>(size);
}

std::vector<fs::path> DiskStoreFileSystem::contentsOfDirectory(const fs::path& folder, ListingOptions options) const {
    return StoreDirectoryListing::contents(folder, options);
}

std::vector<fs::path> DiskStoreFileSystem::enumerateItems(const fs::path& root, ListingOptions options,
                                                          std::optional<int> maximumDepth,
                                                          const std::set<std::string>& skippedFolderNames) const {
    return StoreDirectoryListing::items(root, options, maximumDepth, skippedFolderNames);
}

void DiskStoreFileSystem::createDirectory(const fs::path& folder) const {
    createPrivateDirectories(folder);
}

void DiskStoreFileSystem::copyItem(const fs::path& source, const fs::path& destination) const {
    // Links are copied as links, not as what they point to. With no overwrite option, a file
    // already at the destination makes the copy throw.
    fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

void DiskStoreFileSystem::moveItem(const fs::path& source, const fs::path& destination) const {
    // A rename cannot cross file systems; it throws then instead of copying.
    fs::rename(source, destination);
}

void DiskStoreFileSystem::removeItem(const fs::path& path) const {
    // remove_all reports a missing path as 0 removed items without failing, so that case is turned
    // into an error here.
    if (fs::remove_all(path) == 0) {
        throw fs::filesystem_error("Nothing to remove", path,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    }
}

void DiskStoreFileSystem::setPermissions(fs::perms permissions, const fs::path& path) const {
    // Replaces the whole mode rather than adding to it.
    fs::permissions(path, permissions);
}

void DiskStoreFileSystem::trashItem(const fs::path&) const {
    throw std::runtime_error("There is no desktop to move items to the trash.");
}

fs::path DiskStoreFileSystem::temporaryDirectory() const {
    return fs::temp_directory_path();
}

} // namespace kestrovane::test
