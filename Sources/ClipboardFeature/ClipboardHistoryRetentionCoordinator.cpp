/*
 * Takes entries past the configured retention out of the caller's list and returns them; the
 * setting and the clock are read on each call, so a changed retention applies from the next one.
 */
#include "ClipboardFeature/ClipboardHistoryRetentionCoordinator.hpp"

#include "ClipboardFeature/ClipboardHistoryEntryPolicy.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <algorithm>
#include <unordered_set>

namespace kestrovane {

ClipboardHistoryRetentionCoordinator::ClipboardHistoryRetentionCoordinator(
    const Clock& clock, std::function<ClipboardHistoryRetention()> retention)
    : clock_(clock), retention_(std::move(retention)) {}

std::vector<ClipboardHistoryEntry>
ClipboardHistoryRetentionCoordinator::removeExpiredEntries(std::vector<ClipboardHistoryEntry>& entries) const {
    const auto cutoff = ClipboardHistoryRetentions::cutoffDate(retention_(), clock_.wallNow());
    auto expired = ClipboardHistoryEntryPolicy::expiredEntries(entries, cutoff);
    if (expired.empty()) {
        return expired;
    }
    // Matching by id in a hash set needs one pass over the list, and removes every entry that
    // shares an expired id.
    std::unordered_set<std::string> expiredIDs;
    for (const auto& entry : expired) {
        expiredIDs.insert(entry.id);
    }
    std::erase_if(entries, [&](const ClipboardHistoryEntry& entry) { return expiredIDs.contains(entry.id); });
    return expired;
}

} // namespace kestrovane
