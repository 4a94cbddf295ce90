#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "LauncherFeature/Search/LauncherCommandUsageClient.hpp"
#include "LauncherFeature/Search/LauncherFileSearchPipeline.hpp"
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kestrovane::searchtests {

// Durations as recorded, with the elapsed time the fake clock says they took.
struct RecordedDurations {
    struct Entry {
        LauncherTelemetryClient::Duration duration;
        double elapsedMS = 0;
    };
    std::vector<Entry> entries;

    [[nodiscard]] std::vector<std::string> names() const;
    [[nodiscard]] const Entry* find(const std::string& name) const;
};

// Telemetry over `clock` that keeps every duration; thread-safe enough for the
// manual pool, which runs on the test's thread.
[[nodiscard]] LauncherTelemetryClient recordingTelemetry(const Clock& clock,
                                                         std::shared_ptr<RecordedDurations> durations);

// A file search whose completions the test releases.
struct FakeFileSearch {
    struct Call {
        std::string query;
        CancellationToken token;
        LauncherFileSearchClient::Completion completion;
    };
    std::vector<Call> calls;

    [[nodiscard]] static LauncherFileSearchClient client(std::shared_ptr<FakeFileSearch> fake);
};

// Usage counts from a table; suggestions are the suggestion copies of the first
// `limit` given commands found in `suggestedIDs`, in that order.
struct FakeUsage {
    LauncherUsageCounts counts;
    std::vector<std::string> suggestedIDs;
    std::vector<std::string> lastRequestedKeys;        // the table's keys the filter accepted
    std::vector<std::string> lastSuggestionCandidates; // ids passed to suggestedCommands
    std::int64_t lastLimit = -1;

    [[nodiscard]] static LauncherCommandUsageClient client(std::shared_ptr<FakeUsage> fake);
};

} // namespace kestrovane::searchtests
