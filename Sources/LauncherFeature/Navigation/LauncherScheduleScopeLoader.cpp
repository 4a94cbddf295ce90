/*
 * Fetches the schedule's commands from the provider and brings them back to the main executor
 * together with the timer mark taken before the request. Loading and recording are separate steps:
 * the caller passes the mark back to `recordDuration` only for an answer it uses.
 */
#include "LauncherFeature/Navigation/LauncherScheduleScopeLoader.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/ReplyOnMain.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <fmt/format.h>

#include <utility>

namespace kestrovane {

LauncherScheduleScopeLoader::LauncherScheduleScopeLoader(Dependencies dependencies)
    : main_(dependencies.main), clock_(dependencies.clock), provider_(std::move(dependencies.provider)),
      telemetry_(std::move(dependencies.telemetry)), lookaheadDays_(dependencies.lookaheadDays),
      eventLimit_(dependencies.eventLimit) {}

void LauncherScheduleScopeLoader::load(OnceCallable<void(std::vector<LauncherCommand>, std::uint64_t)> reply) const {
    const auto now = clock_.wallNow();
    const auto startedAt = telemetry_.startTimer();
    // The token is created here and not kept, so this class offers no way to cancel a load; the
    // caller has to ignore an answer it no longer wants.
    provider_.scheduleCommands(
        now, lookaheadDays_, eventLimit_, CancellationToken(),
        replyOnMain<std::vector<LauncherCommand>>(
            main_, [reply = std::move(reply), startedAt](std::vector<LauncherCommand> commands) mutable {
                reply(std::move(commands), startedAt);
            }));
}

void LauncherScheduleScopeLoader::recordDuration(std::uint64_t startedAt, std::size_t commandCount) const {
    // The count goes into the detail text, so three events give "commands=3".
    telemetry_.recordDuration(
        {"calendar.schedule", startedAt, fmt::format("commands={}", commandCount), scheduleWarningMS, false});
}

} // namespace kestrovane
