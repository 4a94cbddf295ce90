/*
 * Holds the surroundings that the import's source cache and source resolver need, and makes both
 * on request. The objects made share one data root, file system, lock, clock and prune queue, so
 * two caches from one rig meet as two users of the same folder would. They keep pointers to the
 * clock and the executor, so the rig must outlive them.
 */
#pragma once

#include "KestrovaneShared/Async/SerialWorkQueue.hpp"
#include "StoreFeature/Import/RaycastImportSourceCache.hpp"
#include "StoreFeature/Import/RaycastImportSourceResolver.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"
#include "Support/Store/InMemoryRaycastImportLock.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <memory>

namespace kestrovane::test {

// A data root in a temporary folder with the store's file system over the disk,
// the whole-import lock in memory, a fake clock, a manual main executor and a
// manual worker pool under the prune queue.
struct ImportTestRig {
    // Declared first, so the paths below can be built from it and the folder is destroyed after
    // everything that uses it.
    TemporaryDirectory temporary;
    KestrovaneDirectories directories{temporary.path() / ".kestrovane"};
    std::shared_ptr<const StoreFileSystem> fileSystem = std::make_shared<DiskStoreFileSystem>();
    std::shared_ptr<const RaycastImportLock> importLock = std::make_shared<InMemoryRaycastImportLock>();
    // Must stay above the executor, which is built on it; the pool stands above the prune queue
    // for the same reason.
    FakeClock clock;
    ManualExecutor executor{clock};
    ManualWorkerPool pool;
    SerialWorkQueue pruneQueue{pool};

    // Each call gives a new cache with its own limits over the same state.
    [[nodiscard]] RaycastImportSourceCache cache(RaycastSourceCacheLimits limits = {}) {
        return RaycastImportSourceCache({.directories = directories,
                                         .fileSystem = fileSystem,
                                         .importLock = importLock,
                                         .clock = &clock,
                                         .retryExecutor = &executor,
                                         .pruneQueue = pruneQueue,
                                         .limits = limits});
    }

    // The resolver gets a cache of its own with default limits; limits once passed to `cache()` do
    // not apply to it.
    [[nodiscard]] RaycastImportSourceResolver resolver(HTTPDataClient http, RaycastImportProcessClient process = {},
                                                       RaycastImportEndpoints endpoints = {},
                                                       GitHubContentsLimits contentsLimits = {}) {
        return RaycastImportSourceResolver({.directories = directories,
                                            .httpClient = std::move(http),
                                            .processClient = std::move(process),
                                            .fileSystem = fileSystem,
                                            .cache = cache(),
                                            .endpoints = std::move(endpoints),
                                            .contentsLimits = contentsLimits});
    }
};

} // namespace kestrovane::test
