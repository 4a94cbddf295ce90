#pragma once

#include "ClipboardFeature/ClipboardHistoryEntry.hpp"

#include <optional>
#include <vector>

namespace kestrovane::ClipboardHistoryEntryPolicy {

struct Partition {
    std::vector<ClipboardHistoryEntry> kept;
    std::vector<ClipboardHistoryEntry> duplicates;
};

// Candidates whose content is already in `reference` are duplicates; candidates
// are never compared with one another. Both lists keep the candidates' order.
[[nodiscard]] Partition partitionDuplicates(const std::vector<ClipboardHistoryEntry>& candidates,
                                            const std::vector<ClipboardHistoryEntry>& reference);

// Entries copied strictly before `cutoff`, in list order; none without a cutoff.
[[nodiscard]] std::vector<ClipboardHistoryEntry> expiredEntries(const std::vector<ClipboardHistoryEntry>& entries,
                                                                std::optional<WallTime> cutoff);

} // namespace kestrovane::ClipboardHistoryEntryPolicy
