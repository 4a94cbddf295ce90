#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneCommandKit/SelectionSource.hpp"
#include "LauncherFeature/Search/CommandCatalog.hpp"
#include "LauncherFeature/Search/LauncherFileSearchPipeline.hpp"
#include "LauncherFeature/Search/LauncherRequestID.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

// One refresh of the visible list. Only the typed query's request is debounced
// and computed off the main thread.
struct LauncherSearchRefreshRequest {
    LauncherRequestID id = LauncherRequestID::make();
    std::string query{}; // untrimmed
    // Recorded as the selection source when the selection follows the new list;
    // none leaves the recorded source as it is.
    std::optional<SelectionSource> source{};
    bool preferFirst = false; // select the first row even if the selected one is still visible
    bool usesAsyncComputation = false;
    bool isDebounced = false;

    bool operator==(const LauncherSearchRefreshRequest&) const = default;
};

// How the catalogue asks for a refresh of its current query: how the selection
// follows the new list, and whether the refresh waits for typing to pause and is
// computed off the main thread (typed queries only).
struct LauncherVisibleRefreshOptions {
    std::optional<SelectionSource> source{};
    bool preferFirst = false;
    bool isDebounced = false;
    bool usesAsyncComputation = false;
};

// What the catalogue session knows at the moment a refresh is due.
struct LauncherSearchSnapshotRequest {
    std::string query;
    SharedCommandCatalog commands = CommandCatalog::empty();
    std::optional<std::vector<LauncherCommand>> scopedCommands; // none at the root list
    std::vector<LauncherCommand> inlineAnswers;                 // in the order they lead the list
    std::vector<LauncherCommand> rankedAnswers;
    bool isStoreScopeActive = false;
    std::int64_t visibleStoreTotalCount = 0;
    bool isScopeFilteredBySource = false;
};

// Whether and for what the file search of a query runs.
struct LauncherSearchFileRequest {
    std::string query;
    bool isEnabled = false;
    // The query names a non-file command exactly, or the calculator answers it.
    bool hasExactNonFileMatch = false;

    // A search for the trimmed query when file search is on, the trimmed query has
    // at least 2 characters and names no other command; none otherwise.
    [[nodiscard]] std::optional<LauncherFileSearchRequest> fileSearchRequest() const;
};

struct LauncherSearchEvent {
    // A request is due: the owner answers with applyRefresh.
    struct RefreshRequested {
        LauncherSearchRefreshRequest request;
    };
    // A list was published for the request.
    struct VisibleCommandsChanged {
        LauncherSearchRefreshRequest request;
        std::int64_t visibleStoreTotalCount = 0;
    };
    // File results for the active query arrived.
    struct FileSearchResultsChanged {
        std::string query;
    };

    using Value = std::variant<RefreshRequested, VisibleCommandsChanged, FileSearchResultsChanged>;
    Value value;

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }
};

} // namespace kestrovane
