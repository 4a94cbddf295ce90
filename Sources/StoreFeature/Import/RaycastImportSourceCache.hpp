#pragma once

#include "KestrovaneShared/Async/SerialWorkQueue.hpp"
#include "KestrovaneShared/Files/KestrovaneDirectories.hpp"
#include "StoreFeature/Import/RaycastImportSource.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

class Clock;
class MainExecutor;
class RaycastImportLock;
class StoreFileSystem;

// Lower-cased letters, marks, numbers, "-" and "_" of `text`, every other
// character a "-", runs of "-" merged and "-" and "_" trimmed at both ends;
// "raycast-extension" when nothing is left. Names cache entries and import ids.
[[nodiscard]] std::string sanitizedSlug(std::string_view text);

struct RaycastSourceCacheLimits {
    // Unprotected entries unused for longer are removed.
    std::chrono::seconds maximumAge{2'592'000};
    // Removal goes on while this many candidates remain.
    std::size_t removalStartsAt = 9;
    // All entries together, protected ones counted.
    std::int64_t maximumTotalBytes = 536'870'912;
    // How long a prune that found an import running waits before trying again.
    std::chrono::milliseconds busyRetryDelay{60'000};
};

// The folder "raycast-source-cache" of GitHub checkouts, one entry folder per
// source, and its prune. An entry is filled anew by every import of its source,
// in a hidden folder beside it that replaces it once complete.
class RaycastImportSourceCache {
public:
    struct Collaborators {
        KestrovaneDirectories directories;
        std::shared_ptr<const StoreFileSystem> fileSystem;
        // The whole-import lock of the imports folder, which imports and the
        // recovery of interrupted ones take too.
        std::shared_ptr<const RaycastImportLock> importLock;
        // Ages and "now" of a use; both must outlive every scheduled prune.
        const Clock* clock = nullptr;
        // Where a prune that met a running import is put off to.
        MainExecutor* retryExecutor = nullptr;
        // The one queue all prunes of the process run on.
        SerialWorkQueue pruneQueue;
        RaycastSourceCacheLimits limits{};
    };

    explicit RaycastImportSourceCache(Collaborators collaborators);

    [[nodiscard]] std::filesystem::path cacheRoot() const;
    [[nodiscard]] std::filesystem::path importsFolder() const;
    [[nodiscard]] static std::string entryName(const GitHubRaycastImportSource& source);
    [[nodiscard]] std::filesystem::path entryFolder(const GitHubRaycastImportSource& source) const;
    // Where a fetch of the source goes before it replaces the entry.
    [[nodiscard]] std::filesystem::path incomingFolder(const GitHubRaycastImportSource& source) const;

    // The one queue of the process for maintenance of the imports and the cache.
    [[nodiscard]] const SerialWorkQueue& pruneQueue() const { return collaborators_.pruneQueue; }
    // The whole-import lock of `importsFolder()`.
    [[nodiscard]] const std::shared_ptr<const RaycastImportLock>& importLock() const {
        return collaborators_.importLock;
    }

    // These ignore failures.
    void ensureRootDirectory() const;
    void removeGitMetadata(const std::filesystem::path& entry) const;
    void markUsed(const std::filesystem::path& entry) const;

    // Puts one prune on the queue and returns at once.
    void schedulePrune(std::optional<std::filesystem::path> protecting) const;
    // The prune itself, on the queue. While an import holds the whole-import
    // lock it removes nothing and puts itself off.
    void prune(const std::optional<std::filesystem::path>& protecting) const;

    // The entry folder of `cacheRoot` that holds `path`; none for the root
    // itself and anything outside it.
    [[nodiscard]] static std::optional<std::filesystem::path> cacheEntry(const std::filesystem::path& path,
                                                                         const std::filesystem::path& cacheRoot);
    // Bytes allocated to the regular files below `folder`, hidden ones included.
    [[nodiscard]] std::int64_t directorySize(const std::filesystem::path& folder) const;

private:
    void pruneHoldingLock(const std::optional<std::filesystem::path>& protecting) const;

    Collaborators collaborators_;
};

} // namespace kestrovane
