/*
 * Connects the launcher's clipboard source to the history service by filling a client with
 * closures. They hold the service and clock by reference, so both must outlive the client and its
 * copies.
 */
#include "ClipboardFeature/ClipboardHistoryService.hpp"
#include "LauncherFeature/Clipboard/LauncherClipboardCommandMapper.hpp"
#include "LauncherFeature/Clipboard/LauncherClipboardDateTexts.hpp"
#include "LauncherFeature/Search/LauncherSourceClients.hpp"

#include <algorithm>
#include <memory>

namespace kestrovane {

LauncherClipboardHistoryClient LauncherClipboardHistoryClient::over(ClipboardHistoryService& service,
                                                                    const Clock& clock) {
    // Shared ownership lets copies of the commands closure use one set of formatters.
    auto dates = std::make_shared<const LauncherClipboardDateTexts>(LauncherClipboardDateTexts::current());
    return {
        .observeChanges =
            [&service](std::function<void()> previewsChanged, std::function<void()> entriesChanged) {
                service.setOnWebsiteIconResolved(std::move(previewsChanged));
                service.setOnHistoryChanged(std::move(entriesChanged));
            },
        .commands =
            [&service, &clock, dates](const std::string& query, std::int64_t limit) {
                // A negative limit is raised to 0 before the cast; -1 would otherwise become a
                // huge unsigned count.
                const auto snapshots =
                    service.snapshots(query, static_cast<std::size_t>(std::max<std::int64_t>(limit, 0)));
                // Read once per list, so rows built around midnight are all sectioned against the
                // same day.
                const auto now = clock.wallNow();
                std::vector<LauncherCommand> commands;
                commands.reserve(snapshots.size());
                // The index in the service's result becomes the search priority, so the order of
                // snapshots matters.
                for (std::size_t position = 0; position < snapshots.size(); ++position) {
                    commands.push_back(LauncherClipboardCommandMapper::command(
                        snapshots[position], static_cast<std::int64_t>(position), now, *dates));
                }
                return commands;
            },
        .clear = [&service] { service.clearHistory(); },
        .enforceRetentionPolicy = [&service] { service.enforceRetention(); },
        .remove = [&service](const std::string& entryID) { service.removeEntry(entryID); },
    };
}

} // namespace kestrovane
