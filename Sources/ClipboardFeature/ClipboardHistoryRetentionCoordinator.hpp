#pragma once

#include "ClipboardFeature/ClipboardHistoryEntry.hpp"
#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"

#include <functional>
#include <vector>

namespace kestrovane {

class Clock;

// Age-based pruning. The retention is asked for on every call, so a changed
// preference applies to the next pruning.
class ClipboardHistoryRetentionCoordinator {
public:
    ClipboardHistoryRetentionCoordinator(const Clock& clock, std::function<ClipboardHistoryRetention()> retention);

    // Removes the expired entries from `entries`, keeping the others' order, and
    // returns them in list order.
    std::vector<ClipboardHistoryEntry> removeExpiredEntries(std::vector<ClipboardHistoryEntry>& entries) const;

private:
    const Clock& clock_;
    std::function<ClipboardHistoryRetention()> retention_;
};

} // namespace kestrovane
