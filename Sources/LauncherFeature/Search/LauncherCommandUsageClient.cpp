/*
 * Fills both clients with functions that do nothing or return empty values, so callers can invoke
 * each member unchecked, where an unset std::function would throw.
 */
#include "LauncherFeature/Search/LauncherCommandUsageClient.hpp"

namespace kestrovane {

LauncherCommandUsageClient LauncherCommandUsageClient::inert() {
    // Filled by position: record, remove, suggestedCommands, counts.
    return LauncherCommandUsageClient{
        [](const LauncherCommand&) {},
        [](const std::string&) {},
        [](const std::vector<const LauncherCommand*>&, std::int64_t) { return std::vector<LauncherCommand>(); },
        [](const UsageKeyFilter&) { return LauncherUsageCounts(); },
    };
}

LauncherQueryHistoryClient LauncherQueryHistoryClient::inert() {
    return LauncherQueryHistoryClient{[] { return std::vector<std::string>(); }, [](const std::string&) {}};
}

} // namespace kestrovane
