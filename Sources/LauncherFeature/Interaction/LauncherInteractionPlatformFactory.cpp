/*
 * Builds the command-usage and query-history stores over one defaults store and puts them behind
 * clients made of lambdas. Each lambda holds a shared_ptr to its store, so a store lives as long
 * as the last client copy that reaches it.
 */
#include "LauncherFeature/Interaction/LauncherInteractionPlatformFactory.hpp"

#include "LauncherFeature/Search/CommandUsageStore.hpp"
#include "LauncherFeature/Search/QueryHistoryStore.hpp"

#include <memory>

namespace kestrovane::LauncherInteractionPlatformFactory {

LauncherInteractionPlatformDependencies live(UserDefaultsStore& defaults, const Clock& clock,
                                             LauncherTelemetryClient telemetry) {
    auto usage = std::make_shared<CommandUsageStore>(defaults, clock);
    auto history = std::make_shared<QueryHistoryStore>(defaults);
    LauncherCommandUsageClient usageClient{
        [usage](const LauncherCommand& command) { usage->record(command); },
        [usage](const std::string& usageKey) { usage->removeRecord(usageKey); },
        [usage](const std::vector<const LauncherCommand*>& commands, std::int64_t limit) {
            return usage->suggestedCommands(commands, limit);
        },
        [usage](const LauncherCommandUsageClient::UsageKeyFilter& isRequested) { return usage->counts(isRequested); },
    };
    LauncherQueryHistoryClient historyClient{
        [history] { return history->values(); },
        [history](const std::string& query) { history->record(query); },
    };
    // The usage client is needed twice and so is copied, but both copies reach the same store: a
    // use noted by the recorder shows in the counts read through the usage client.
    return LauncherInteractionPlatformDependencies{
        std::move(telemetry),
        usageClient,
        LauncherCommandInteractionRecorder(std::move(historyClient), usageClient),
    };
}

} // namespace kestrovane::LauncherInteractionPlatformFactory
