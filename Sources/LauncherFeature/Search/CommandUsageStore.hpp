#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "LauncherFeature/Search/LauncherCommandUsageClient.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class UserDefaultsStore;

// How often and how recently each command was run, by usage key. Loaded once,
// then held in memory and written whole to the user defaults after every change,
// as {"<usage key>": {"count": 3, "lastUsed": <seconds since 2001-01-01>}, ...}.
// Main thread only.
class CommandUsageStore {
public:
    static constexpr std::string_view storageKey = "Kestrovane.commandUsage.v1";

    // `defaults` and `clock` must outlive the store.
    CommandUsageStore(UserDefaultsStore& defaults, const Clock& clock);

    // Whether running the command is counted: inline answers, clipboard entries,
    // calendar events (pinned ones included) and excluded commands are not.
    [[nodiscard]] static bool isEligible(const LauncherCommand& command);

    void record(const LauncherCommand& command);
    void removeRecord(const std::string& usageKey);

    // At most `limit` suggestion copies of the most used of `commands` (most runs,
    // then most recent, then title), with priorities 0, 1, 2...
    [[nodiscard]] std::vector<LauncherCommand> suggestedCommands(const std::vector<const LauncherCommand*>& commands,
                                                                 std::int64_t limit) const;

    // The positive counts of the keys the filter accepts.
    [[nodiscard]] LauncherUsageCounts counts(const LauncherCommandUsageClient::UsageKeyFilter& isRequested) const;

private:
    struct UsageRecord {
        std::int64_t count = 0;
        WallTime lastUsed;
    };

    void load();
    void save() const;

    UserDefaultsStore& defaults_;
    const Clock& clock_;
    std::map<std::string, UsageRecord> records_;
};

} // namespace kestrovane
