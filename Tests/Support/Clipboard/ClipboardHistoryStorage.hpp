#pragma once

#include "ClipboardFeature/ClipboardHistoryEntry.hpp"
#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "ClipboardFeature/ClipboardHistoryStorageLocations.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <optional>
#include <vector>

namespace kestrovane::test {

// A clipboard history repository over a temporary folder, with the fake clock,
// main executor and worker pool it runs on. Test fixtures derive from it.
struct ClipboardHistoryStorage {
    TemporaryDirectory folder;
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
    ClipboardHistoryStorageLocations locations{folder.path() / "Kestrovane"};
    ClipboardHistoryRepository repository{locations, pool, main, clock};

    // Runs the main executor and the pool until neither has work that is due.
    void settle();
    // The entries the history file holds; none when it is missing or unreadable.
    [[nodiscard]] std::optional<std::vector<ClipboardHistoryEntry>> storedEntries() const;
};

} // namespace kestrovane::test
