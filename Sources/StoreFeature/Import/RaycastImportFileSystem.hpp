#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace kestrovane {

class StoreFileSystem;

// The five file operations an import folder swap is made of. Failing
// operations throw; the error reaches the caller unchanged.
struct RaycastImportFileSystem {
    using Path = std::filesystem::path;

    // Whether a file or a folder is at the path.
    std::function<bool(const Path& path)> itemExists;
    // The folder with any missing parents.
    std::function<void(const Path& folder)> createDirectory;
    // A file or a whole folder tree.
    std::function<void(const Path& source, const Path& destination)> copyItem;
    // A rename.
    std::function<void(const Path& source, const Path& destination)> moveItem;
    // A file or a folder with its content.
    std::function<void(const Path& path)> removeItem;

    // Each operation is one call of the store's file system, under its lock.
    [[nodiscard]] static RaycastImportFileSystem live(std::shared_ptr<const StoreFileSystem> fileSystem);
};

} // namespace kestrovane
