#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Search/LauncherUsageCounts.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// How often commands were run. Main thread only.
struct LauncherCommandUsageClient {
    // Whether a usage key is wanted; stands for a set of keys, so the catalogue's
    // keys are not gathered into a new set on every keystroke.
    using UsageKeyFilter = std::function<bool(std::string_view usageKey)>;

    // Counts one run of the command when it is eligible.
    std::function<void(const LauncherCommand& command)> record;
    // Forgets the usage under a key.
    std::function<void(const std::string& usageKey)> remove;
    // At most `limit` suggestion copies of the most used of `commands`.
    std::function<std::vector<LauncherCommand>(const std::vector<const LauncherCommand*>& commands, std::int64_t limit)>
        suggestedCommands;
    // The positive counts of the keys the filter accepts.
    std::function<LauncherUsageCounts(const UsageKeyFilter& isRequested)> counts;

    [[nodiscard]] static LauncherCommandUsageClient inert();
};

// The queries commands were run from, newest first. Main thread only.
struct LauncherQueryHistoryClient {
    std::function<std::vector<std::string>()> entries;
    std::function<void(const std::string& query)> record;

    [[nodiscard]] static LauncherQueryHistoryClient inert();
};

} // namespace kestrovane
