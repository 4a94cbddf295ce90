/*
 * Carries out the store's disk operations, each under the one mutex held by a scoped guard, which
 * releases it on return and on exceptions alike. Queries use the error-code forms or plain system
 * calls and report trouble as false, zero or a fallback, whereas changes to the disk throw. The
 * helpers at the top take no lock, so a method already holding it can call them.
 */
#include "Platform/Store/LiveStoreFileSystem.hpp"

#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "Platform/Files/XdgTrash.hpp"
#include "StoreFeature/StoreDirectoryListing.hpp"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kestrovane {
namespace fs = std::filesystem;

namespace {

// The bytes the regular files at or below `path` hold; what cannot be read counts nothing.
std::uintmax_t byteCount(const fs::path& path) {
    std::error_code error;
    // A path that is not a folder is measured as a single file, and a missing one gives an error
    // and so 0.
    if (!fs::is_directory(path, error)) {
        const auto size = fs::file_size(path, error);
        return error ? 0 : size;
    }
    std::uintmax_t total = 0;
    // An error in the walk itself ends it with the sum so far. Each file has its own error code,
    // so one unreadable file is skipped without stopping the rest. Files of 3000 and 500 bytes
    // give 3500.
    for (fs::recursive_directory_iterator item(path, error), end; !error && item != end; item.increment(error)) {
        std::error_code sizeError;
        if (item->is_regular_file(sizeError)) {
            const auto size = item->file_size(sizeError);
            // On error the size comes back as the largest value of its type, which would wrap the
            // total if it were added.
            total += sizeError ? 0 : size;
        }
    }
    return total;
}

// A copy whose write the disk cut short fails as an input/output error in
// std::filesystem::copy, hiding that the disk is full; it was when the disk that
// takes `destination` has less room left than `source` needs.
bool ranOutOfSpace(const fs::path& source, const fs::path& destination) {
    struct statvfs disk {};
    auto probe = destination;
    // The destination may not exist yet, so the probe climbs to the nearest ancestor that can be
    // asked. If "/data/new/item" and "/data/new" are missing, "/data" answers for the disk. The
    // climb ends at the root or at an empty path, where nothing is claimed.
    while (::statvfs(probe.c_str(), &disk) != 0) {
        if (!probe.has_relative_path()) {
            return false;
        }
        probe = probe.parent_path();
    }
    // Available blocks times the fragment size gives the bytes an ordinary user may still write.
    // With 1000 blocks of 4096 that is 4096000, so a source of 5000000 bytes did not fit. The cast
    // comes first so that the product is computed in the wide type.
    return static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize < byteCount(source);
}

} // namespace

bool LiveStoreFileSystem::fileExists(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    std::error_code error;
    return fs::exists(path, error);
}

bool LiveStoreFileSystem::directoryExists(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    std::error_code error;
    return fs::is_directory(path, error);
}

bool LiveStoreFileSystem::isExecutableFile(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    std::error_code error;
    // The test for a regular file is needed because folders usually carry the execute bit as well.
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

bool LiveStoreFileSystem::isPrivateDirectory(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    struct stat status {};
    // lstat does not follow links, so a link to a private folder is refused. Mode 0700 owned by
    // the effective user passes; 0750 fails on its group bits.
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::int64_t LiveStoreFileSystem::allocatedBytes(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    struct stat status {};
    // Links, folders and missing paths count as 0.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return 0;
    }
    // Counts disk blocks in units of 512 bytes, not the file's length: 8 blocks give 4096 even for
    // a file of 10 bytes.
    return static_cast<std::int64_t>(status.st_blocks) * 512;
}

std::vector<fs::path> LiveStoreFileSystem::contentsOfDirectory(const fs::path& folder, ListingOptions options) const {
    const std::lock_guard guard(lock_);
    return StoreDirectoryListing::contents(folder, options);
}

std::vector<fs::path> LiveStoreFileSystem::enumerateItems(const fs::path& root, ListingOptions options,
                                                          std::optional<int> maximumDepth,
                                                          const std::set<std::string>& skippedFolderNames) const {
    const std::lock_guard guard(lock_);
    return StoreDirectoryListing::items(root, options, maximumDepth, skippedFolderNames);
}

void LiveStoreFileSystem::createDirectory(const fs::path& folder) const {
    const std::lock_guard guard(lock_);
    createPrivateDirectories(folder);
}

void LiveStoreFileSystem::copyItem(const fs::path& source, const fs::path& destination) const {
    const std::lock_guard guard(lock_);
    try {
        // Links are copied as links, so the copy does not pull in what they point to.
        fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    } catch (const fs::filesystem_error& error) {
        // Only the ambiguous input/output error is looked into, and only now, because measuring
        // the source walks its whole tree. Calling a public method of this class here would wait
        // forever on the mutex already held.
        if (error.code() == std::errc::io_error && ranOutOfSpace(source, destination)) {
            throw fs::filesystem_error("cannot copy", source, destination,
                                       std::make_error_code(std::errc::no_space_on_device));
        }
        throw;
    }
}

void LiveStoreFileSystem::moveItem(const fs::path& source, const fs::path& destination) const {
    const std::lock_guard guard(lock_);
    // A rename does not cross file systems; such a move throws rather than falling back to a copy.
    fs::rename(source, destination);
}

void LiveStoreFileSystem::removeItem(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    // remove_all reports a missing path as 0 removed without an error, so that case is turned into
    // an exception for callers that expect something to be there.
    if (fs::remove_all(path) == 0) {
        throw fs::filesystem_error("Nothing to remove", path,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    }
}

void LiveStoreFileSystem::setPermissions(fs::perms permissions, const fs::path& path) const {
    const std::lock_guard guard(lock_);
    fs::permissions(path, permissions);
}

void LiveStoreFileSystem::trashItem(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    XdgTrash::moveToTrash(path.native());
}

fs::path LiveStoreFileSystem::temporaryDirectory() const {
    const std::lock_guard guard(lock_);
    std::error_code error;
    auto folder = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : folder;
}

} // namespace kestrovane
