#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Where the launcher's commands come from. Loaders do their work off the main
// thread and hand the commands to their completion on the main executor; none of
// them fails (an empty list stands for nothing found). After the token is
// cancelled a completion may not run at all.
namespace kestrovane {

class ClipboardHistoryService;

using LauncherCommandsCompletion = OnceCallable<void(std::vector<LauncherCommand>)>;

struct LauncherApplicationIndexClient {
    // One command per installed application.
    std::function<void(const CancellationToken& token, LauncherCommandsCompletion completion)> loadCommands;
    // From this call on, calls `changed` on the main thread whenever the installed
    // applications may have changed (an entry added, removed or replaced).
    std::function<void(std::function<void()> changed)> observeChanges;

    [[nodiscard]] static LauncherApplicationIndexClient inert();
};

struct LauncherSystemCommandClient {
    // The built-in system commands.
    std::function<std::vector<LauncherCommand>()> loadCommands;

    [[nodiscard]] static LauncherSystemCommandClient inert();
};

struct LauncherCalendarClient {
    // The event commands of the day of `date`; empty without calendar access.
    std::function<void(WallTime date, const CancellationToken& token, LauncherCommandsCompletion completion)>
        loadTodayCommands;
    // At most `limit` event commands from `date` over `days` days.
    std::function<void(WallTime date, std::int64_t days, std::int64_t limit, const CancellationToken& token,
                       LauncherCommandsCompletion completion)>
        loadUpcomingCommands;

    [[nodiscard]] static LauncherCalendarClient inert();
};

struct LauncherClipboardHistoryClient {
    // Registers the history's two change callbacks: its previews changed, its entries changed.
    std::function<void(std::function<void()> previewsChanged, std::function<void()> entriesChanged)> observeChanges;
    // Entries matching the query, newest first, at most `limit`.
    std::function<std::vector<LauncherCommand>(const std::string& query, std::int64_t limit)> commands;
    std::function<void()> clear;
    std::function<void()> enforceRetentionPolicy;
    std::function<void(const std::string& entryID)> remove;

    [[nodiscard]] static LauncherClipboardHistoryClient inert();
    // Over the history service, which must outlive the client; rows are dated
    // against the clock's wall time.
    [[nodiscard]] static LauncherClipboardHistoryClient over(ClipboardHistoryService& service, const Clock& clock);
};

} // namespace kestrovane
