/*
 * Sorts lists of entries by two rules, content already known and age, without changing the lists
 * passed in. Both functions return copies and leave it to the caller to act on them.
 */
#include "ClipboardFeature/ClipboardHistoryEntryPolicy.hpp"

#include <unordered_set>

namespace kestrovane::ClipboardHistoryEntryPolicy {

Partition partitionDuplicates(const std::vector<ClipboardHistoryEntry>& candidates,
                              const std::vector<ClipboardHistoryEntry>& reference) {
    // Collecting the reference identities first makes each candidate a single hash lookup, instead
    // of a comparison with the whole reference list.
    std::unordered_set<ClipboardEntryContentIdentity> identities;
    for (const auto& entry : reference) {
        identities.insert(entry.contentIdentity());
    }
    Partition partition;
    for (const auto& candidate : candidates) {
        auto& side = identities.contains(candidate.contentIdentity()) ? partition.duplicates : partition.kept;
        side.push_back(candidate);
    }
    return partition;
}

std::vector<ClipboardHistoryEntry> expiredEntries(const std::vector<ClipboardHistoryEntry>& entries,
                                                  std::optional<WallTime> cutoff) {
    std::vector<ClipboardHistoryEntry> expired;
    if (!cutoff) {
        return expired;
    }
    for (const auto& entry : entries) {
        if (entry.copiedAt < *cutoff) {
            expired.push_back(entry);
        }
    }
    return expired;
}

} // namespace kestrovane::ClipboardHistoryEntryPolicy
