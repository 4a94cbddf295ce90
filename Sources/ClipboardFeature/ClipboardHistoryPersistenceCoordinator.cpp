/*
 * Tracks what happens to the history while its stored part is still loading, then merges the two.
 * Until finishInitialLoad, removals and clears are remembered and persist only records that a
 * write was wanted. Afterwards persist passes the list on to the repository, with fresh revisions
 * and the image files waiting for deletion.
 */
#include "ClipboardFeature/ClipboardHistoryPersistenceCoordinator.hpp"

#include "ClipboardFeature/ClipboardHistoryEntryPolicy.hpp"
#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <algorithm>
#include <utility>

namespace kestrovane {

ClipboardHistoryPersistenceCoordinator::ClipboardHistoryPersistenceCoordinator(ClipboardHistoryRepository& repository)
    : repository_(repository) {}

// Needed only before the merge, when the stored copy of a removed entry could still come back.
// Later, the list given to persist simply lacks it.
void ClipboardHistoryPersistenceCoordinator::noteRemovedEntry(const std::string& id) {
    if (!hasFinishedInitialLoad_) {
        removedEntryIDsBeforeInitialLoad_.insert(id);
    }
}

void ClipboardHistoryPersistenceCoordinator::noteCleared() {
    if (!hasFinishedInitialLoad_) {
        clearedBeforeInitialLoad_ = true;
        // The clear drops every loaded entry, so single ids add nothing.
        removedEntryIDsBeforeInitialLoad_.clear();
    }
}

void ClipboardHistoryPersistenceCoordinator::noteImageDeletions(const std::vector<ClipboardHistoryEntry>& entries) {
    for (const auto& entry : entries) {
        if (entry.imageFilename) {
            pendingImageDeletionFilenames_.insert(*entry.imageFilename);
        }
    }
}

// With a, b and c loaded, a removed earlier and b's content captured again, c is appended, a and b
// are discarded and shouldPersist is true. If nothing is dropped and no write was requested, it is
// false.
ClipboardHistoryPersistenceCoordinator::InitialLoadMerge
ClipboardHistoryPersistenceCoordinator::finishInitialLoad(const std::vector<ClipboardHistoryEntry>& loadedEntries,
                                                          const std::vector<ClipboardHistoryEntry>& currentEntries) {
    if (hasFinishedInitialLoad_) {
        return {};
    }
    InitialLoadMerge merge;
    std::vector<ClipboardHistoryEntry> remaining;
    for (const auto& entry : loadedEntries) {
        const bool dropped = clearedBeforeInitialLoad_ || removedEntryIDsBeforeInitialLoad_.contains(entry.id);
        (dropped ? merge.discardedEntries : remaining).push_back(entry);
    }
    auto partition = ClipboardHistoryEntryPolicy::partitionDuplicates(remaining, currentEntries);
    merge.entriesToAppend = std::move(partition.kept);
    const bool changed = !merge.discardedEntries.empty() || !partition.duplicates.empty();
    std::move(partition.duplicates.begin(), partition.duplicates.end(), std::back_inserter(merge.discardedEntries));
    // A write held back by persist is not replayed here; the caller learns of it through this flag
    // and must persist the merged list itself.
    merge.shouldPersist = changed || persistRequestedBeforeInitialLoad_;

    hasFinishedInitialLoad_ = true;
    clearedBeforeInitialLoad_ = false;
    removedEntryIDsBeforeInitialLoad_.clear();
    return merge;
}

void ClipboardHistoryPersistenceCoordinator::persist(const std::vector<ClipboardHistoryEntry>& entries,
                                                     std::set<std::string> activeRemoteImageFilenames) {
    // Writing now would replace the stored history with a list that lacks it. The image deletions
    // are not taken either and stay queued.
    if (!hasFinishedInitialLoad_) {
        persistRequestedBeforeInitialLoad_ = true;
        return;
    }
    // Both revisions rise with each write, but nextRemotePreviewRevision also advances the second,
    // so the two can differ.
    repository_.schedulePersist(
        {entries, ++persistenceRevision_, ++remotePreviewRevision_, std::move(activeRemoteImageFilenames)},
        takeImageDeletions());
}

// Draws on the same counters as persist, so scheduled and immediate writes share one numbering.
void ClipboardHistoryPersistenceCoordinator::persistNow(const std::vector<ClipboardHistoryEntry>& entries,
                                                        std::set<std::string> activeRemoteImageFilenames,
                                                        OnceCallable<void()> completion) {
    repository_.persistNow(
        {entries, ++persistenceRevision_, ++remotePreviewRevision_, std::move(activeRemoteImageFilenames)},
        takeImageDeletions(), std::move(completion));
}

// The repository keeps names until a write that no longer names them succeeds,
// so they are handed over once.
std::set<std::string> ClipboardHistoryPersistenceCoordinator::takeImageDeletions() {
    return std::exchange(pendingImageDeletionFilenames_, {});
}

} // namespace kestrovane
