#pragma once

#include "ClipboardFeature/ClipboardHistoryEntry.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kestrovane {

class ClipboardHistoryRepository;

// Between the history service and the repository, on the main thread: holds
// writes back until the stored history is merged, remembers removals and clears
// made before then, numbers every write and queues image files for deletion.
class ClipboardHistoryPersistenceCoordinator {
public:
    struct InitialLoadMerge {
        std::vector<ClipboardHistoryEntry> entriesToAppend;
        std::vector<ClipboardHistoryEntry> discardedEntries;
        bool shouldPersist = false;
    };

    explicit ClipboardHistoryPersistenceCoordinator(ClipboardHistoryRepository& repository);

    [[nodiscard]] ClipboardHistoryRepository& repository() const { return repository_; }
    [[nodiscard]] bool hasFinishedInitialLoad() const { return hasFinishedInitialLoad_; }
    [[nodiscard]] bool hasStartedInitialLoad() const { return hasStartedInitialLoad_; }
    void noteInitialLoadStarted() { hasStartedInitialLoad_ = true; }

    void noteRemovedEntry(const std::string& id);
    void noteCleared();
    void noteImageDeletions(const std::vector<ClipboardHistoryEntry>& entries);

    // The loaded entries to keep (without those removed or cleared before the
    // load, nor those captured again since), those dropped, and whether the
    // merged list must be written. Happens once; later calls merge nothing.
    [[nodiscard]] InitialLoadMerge finishInitialLoad(const std::vector<ClipboardHistoryEntry>& loadedEntries,
                                                     const std::vector<ClipboardHistoryEntry>& currentEntries);

    void persist(const std::vector<ClipboardHistoryEntry>& entries, std::set<std::string> activeRemoteImageFilenames);
    void persistNow(const std::vector<ClipboardHistoryEntry>& entries, std::set<std::string> activeRemoteImageFilenames,
                    OnceCallable<void()> completion);

    // The next preview revision, for clears and sweeps of remote previews.
    [[nodiscard]] std::int64_t nextRemotePreviewRevision() { return ++remotePreviewRevision_; }

private:
    std::set<std::string> takeImageDeletions();

    ClipboardHistoryRepository& repository_;
    bool hasStartedInitialLoad_ = false;
    bool hasFinishedInitialLoad_ = false;
    bool persistRequestedBeforeInitialLoad_ = false;
    bool clearedBeforeInitialLoad_ = false;
    std::set<std::string> removedEntryIDsBeforeInitialLoad_;
    std::int64_t persistenceRevision_ = 0;
    std::int64_t remotePreviewRevision_ = 0;
    std::set<std::string> pendingImageDeletionFilenames_;
};

} // namespace kestrovane
