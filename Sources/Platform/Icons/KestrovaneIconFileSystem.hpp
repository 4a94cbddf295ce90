#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace kestrovane {

// The icon caches' only way to the disk. Each operation holds one lock while it
// touches the file system, so the remote icon folder is never read half-written
// or pruned under a reader. Thread-safe.
class KestrovaneIconFileSystem {
public:
    // One regular file of a folder, as pruning sees it.
    struct ListedFile {
        std::filesystem::path path;
        std::optional<WallTime> modificationTime;
        std::optional<std::int64_t> byteCount;
        bool isRegularFile = false;
    };

    // The whole content of the regular file at `path` (links followed), when it holds
    // between 1 and `maximumBytes` bytes; nothing for folders, devices, pipes, empty,
    // unreadable or larger files.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> readRegularFileData(const std::filesystem::path& path,
                                                                               std::int64_t maximumBytes) const;

    // Creates the folder and its missing parents (private to the user). Throws std::system_error.
    void createDirectory(const std::filesystem::path& folder) const;
    // Removes a file. Throws std::system_error, also when there is none.
    void removeItem(const std::filesystem::path& path) const;
    // Replaces the file at `path` with `data` so readers see the old or the new whole.
    // Throws std::system_error.
    void writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data) const;
    // The folder's entries that are not hidden; nothing when it cannot be listed.
    [[nodiscard]] std::optional<std::vector<ListedFile>> listDirectory(const std::filesystem::path& folder) const;

private:
    mutable std::mutex lock_;
};

} // namespace kestrovane
