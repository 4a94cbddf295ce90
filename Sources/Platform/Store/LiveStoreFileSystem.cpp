#include "StoreFeature/StoreFileSystem.hpp"

#include "KestrovaneShared/AtomicFile.hpp"
#include "Platform/Launcher/XdgTrash.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

bool isHidden(const fs::path& path) {
    return path.filename().native().starts_with('.');
}

} // namespace

bool StoreFileSystem::fileExists(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    std::error_code error;
    return fs::exists(path, error);
}

bool StoreFileSystem::directoryExists(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    std::error_code error;
    return fs::is_directory(path, error);
}

bool StoreFileSystem::isExecutableFile(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

bool StoreFileSystem::isPrivateDirectory(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::vector<fs::path> StoreFileSystem::contentsOfDirectory(const fs::path& folder, ListingOptions options) const {
    const std::lock_guard guard(lock_);
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!options.skipsHiddenFiles || !isHidden(entry.path())) {
            entries.push_back(entry.path());
        }
    }
    return entries;
}

std::vector<fs::path> StoreFileSystem::enumerateItems(const fs::path& root, ListingOptions options,
                                                      std::optional<int> maximumDepth,
                                                      const std::set<std::string>& skippedFolderNames) const {
    const std::lock_guard guard(lock_);
    std::vector<fs::path> items;
    std::error_code error;
    fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error);
    if (error) {
        return items;
    }
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(error)) {
        if (error) {
            break; // the folder vanished or cannot be read further
        }
        const auto& entry = *walk;
        const int depth = walk.depth() + 1;
        std::error_code statusError;
        const bool isFolder = entry.is_directory(statusError) && !entry.is_symlink(statusError);
        const bool skipped = (isFolder && skippedFolderNames.contains(entry.path().filename().native())) ||
                             (maximumDepth && depth > *maximumDepth) ||
                             (options.skipsHiddenFiles && isHidden(entry.path()));
        if (skipped) {
            walk.disable_recursion_pending();
            continue;
        }
        items.push_back(entry.path());
    }
    return items;
}

void StoreFileSystem::createDirectory(const fs::path& folder) const {
    const std::lock_guard guard(lock_);
    createPrivateDirectories(folder);
}

void StoreFileSystem::copyItem(const fs::path& source, const fs::path& destination) const {
    const std::lock_guard guard(lock_);
    fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

void StoreFileSystem::moveItem(const fs::path& source, const fs::path& destination) const {
    const std::lock_guard guard(lock_);
    fs::rename(source, destination);
}

void StoreFileSystem::removeItem(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    if (fs::remove_all(path) == 0) {
        throw fs::filesystem_error("Nothing to remove", path,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    }
}

void StoreFileSystem::setPermissions(fs::perms permissions, const fs::path& path) const {
    const std::lock_guard guard(lock_);
    fs::permissions(path, permissions);
}

void StoreFileSystem::trashItem(const fs::path& path) const {
    const std::lock_guard guard(lock_);
    XdgTrash::moveToTrash(path.native());
}

fs::path StoreFileSystem::temporaryDirectory() const {
    const std::lock_guard guard(lock_);
    std::error_code error;
    auto folder = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : folder;
}

} // namespace kestrovane
