#pragma once

#include "KestrovaneCommandKit/CommandSection.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Search/CommandCatalog.hpp"
#include "LauncherFeature/Search/LauncherUsageCounts.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// Everything one computation of the visible list reads. The catalogue is shared,
// not copied: the snapshot crosses to the worker pool on every keystroke.
struct VisibleCommandsSnapshot {
    std::string query; // as typed, untrimmed
    SharedCommandCatalog commands = CommandCatalog::empty();
    std::optional<std::vector<LauncherCommand>> scopedCommands; // none at the root list
    std::vector<LauncherCommand> fileSearchResults;
    std::vector<LauncherCommand> inlineAnswers;     // in the order they lead the list
    std::vector<LauncherCommand> rankedAnswers;     // ranked with the catalogue
    std::vector<LauncherCommand> suggestedCommands; // the empty launcher's first rows
    LauncherUsageCounts usageCounts;                // empty for a blank query
    bool isStoreScopeActive = false;                // the store's total count is shown
    std::int64_t visibleStoreTotalCount = 0;
    bool isScopeFilteredBySource = false; // the scoped commands are those for the query, shown unfiltered
};

// The list the launcher shows, the same commands in their sections, and the store's
// total count (0 outside the store scope).
struct VisibleCommandsResult {
    CommandList visibleCommands;
    std::vector<CommandSection> visibleSections;
    std::int64_t visibleStoreTotalCount = 0;
};

} // namespace kestrovane
