#include "SearchTestFakes.hpp"

#include <algorithm>

namespace kestrovane::searchtests {

std::vector<std::string> RecordedDurations::names() const {
    std::vector<std::string> result;
    for (const auto& entry : entries) {
        result.push_back(entry.duration.name);
    }
    return result;
}

// Returns the first entry of that name, or null if there is none. The pointer refers to an element
// of entries, so use it before further durations are recorded.
const RecordedDurations::Entry* RecordedDurations::find(const std::string& name) const {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.duration.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

LauncherTelemetryClient recordingTelemetry(const Clock& clock, std::shared_ptr<RecordedDurations> durations) {
    // The clock is captured by reference and must outlive the client, whereas the recorded
    // durations are shared.
    return LauncherTelemetryClient{
        [&clock] { return clock.monotonicNanoseconds(); },
        [&clock, durations](const LauncherTelemetryClient::Duration& duration) {
            const auto elapsed = clock.monotonicNanoseconds() - duration.startedAt;
            // Nanoseconds become milliseconds, so an elapsed 3,000,000 is stored as 3.0.
            durations->entries.push_back({duration, static_cast<double>(elapsed) / 1'000'000.0});
        },
    };
}

LauncherFileSearchClient FakeFileSearch::client(std::shared_ptr<FakeFileSearch> fake) {
    return LauncherFileSearchClient{
        [fake](const std::string& query, const CancellationToken& token,
               LauncherFileSearchClient::Completion completion) {
            // The completion is stored, not called, which lets a test choose when and in what
            // order searches answer.
            fake->calls.push_back({query, token, std::move(completion)});
        },
    };
}

LauncherCommandUsageClient FakeUsage::client(std::shared_ptr<FakeUsage> fake) {
    // Starting from the inert client leaves the callbacks not replaced below with their inert
    // behaviour.
    auto client = LauncherCommandUsageClient::inert();
    client.counts = [fake](const LauncherCommandUsageClient::UsageKeyFilter& isRequested) {
        LauncherUsageCounts result;
        // Cleared on each call, so the list describes the latest request alone.
        fake->lastRequestedKeys.clear();
        for (const auto& [key, count] : fake->counts) {
            if (isRequested(key)) {
                result.emplace(key, count);
                fake->lastRequestedKeys.push_back(key);
            }
        }
        // Sorted so that a test can compare the keys without relying on the iteration order of the
        // counts.
        std::sort(fake->lastRequestedKeys.begin(), fake->lastRequestedKeys.end());
        return result;
    };
    client.suggestedCommands = [fake](const std::vector<const LauncherCommand*>& commands, std::int64_t limit) {
        fake->lastLimit = limit;
        fake->lastSuggestionCandidates.clear();
        std::vector<LauncherCommand> result;
        for (const auto* command : commands) {
            fake->lastSuggestionCandidates.push_back(command->id());
        }
        // Suggestions follow the order of the configured ids, not that of the candidates. An id
        // without a candidate is skipped and uses up no rank: for a, x, b with x missing, a gets 0
        // and b gets 1. The size check stops adding at the limit, so a limit of zero returns
        // nothing.
        for (const auto& id : fake->suggestedIDs) {
            const auto found = std::find_if(commands.begin(), commands.end(),
                                            [&](const LauncherCommand* command) { return command->id() == id; });
            if (found != commands.end() && static_cast<std::int64_t>(result.size()) < limit) {
                result.push_back((*found)->suggestion(static_cast<std::int64_t>(result.size())));
            }
        }
        return result;
    };
    return client;
}

} // namespace kestrovane::searchtests
