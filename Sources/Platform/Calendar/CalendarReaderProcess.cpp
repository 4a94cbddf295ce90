/*
 * Runs the helper program once per read and turns its output into calendar values. Each public
 * read builds a request for `read`, which takes the text from `answer`, which in turn finds the
 * program through `reader` and runs it. A step that fails logs and returns nothing, and the public
 * method makes that false or an empty list, so only the log tells a failed read from an empty
 * store. The state that changes between calls serves logging alone: an atomic flag and a map under
 * a mutex.
 */
#include "Platform/Calendar/CalendarReaderProcess.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Processes/CommandRunnerError.hpp"
#include "KestrovaneShared/Processes/ProcessExecutorError.hpp"
#include "Platform/Modules/BackendModule.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrovane {

CalendarReaderProcess::CalendarReaderProcess(CalendarStore store, std::vector<std::filesystem::path> folders,
                                             ProcessExecutor executor)
    : store_(std::move(store)), folders_(std::move(folders)), executor_(std::move(executor)) {}

std::shared_ptr<CalendarReaderProcess> CalendarReaderProcess::live(CalendarStore store) {
    return std::make_shared<CalendarReaderProcess>(std::move(store), BackendModule::liveFolders(),
                                                   liveProcessExecutor());
}

// False stands both for a store reported as unavailable and for a reader that gave no usable
// answer.
bool CalendarReaderProcess::isAvailable() {
    return read({.read = CalendarReaderRequest::Read::availability, .store = store_},
                CalendarReaderProtocol::decodedAvailability)
        .value_or(false);
}

std::vector<CalendarInfo> CalendarReaderProcess::calendars() {
    auto calendars = read({.read = CalendarReaderRequest::Read::calendars, .store = store_},
                          CalendarReaderProtocol::decodedCalendars)
                         .value_or(std::vector<CalendarInfo>{});
    // After a failed read the list is empty, so the problems remembered from earlier loads stay as
    // they were.
    logReadProblems(calendars);
    return calendars;
}

// Read on every load: each reason goes to the log once, and again if it comes back
// after the calendar was read in full.
void CalendarReaderProcess::logReadProblems(const std::vector<CalendarInfo>& calendars) {
    const std::lock_guard lock(loggedProblemsMutex_);
    for (const auto& calendar : calendars) {
        if (!calendar.readProblem) {
            loggedProblems_.erase(calendar.id);
        } else if (auto& logged = loggedProblems_[calendar.id]; logged != *calendar.readProblem) {
            // A calendar new to the map starts with an empty text, so its first reason differs and
            // is logged. Reasons A, A, B on three loads log A once, then B.
            logged = *calendar.readProblem;
            Logger("calendar").warning(fmt::format("Calendar {}: {}", calendar.id, logged));
        }
    }
}

std::vector<CalendarSourceEvent> CalendarReaderProcess::events(CalendarEventWorking::Time from,
                                                               CalendarEventWorking::Time to,
                                                               const std::vector<CalendarInfo>& calendars) {
    // The calendars travel with the request because the helper starts afresh and remembers nothing
    // of an earlier `calendars` call.
    return read({.read = CalendarReaderRequest::Read::events,
                 .store = store_,
                 .from = from,
                 .to = to,
                 .calendars = calendars},
                CalendarReaderProtocol::decodedEvents)
        .value_or(std::vector<CalendarSourceEvent>{});
}

// The return type is written out from what `decode` yields, not deduced from the body, so that the
// methods above can call this template before its definition.
template <typename Decode>
auto CalendarReaderProcess::read(const CalendarReaderRequest& request, Decode decode)
    -> std::optional<decltype(decode(std::string_view()))> {
    const auto text = answer(request);
    if (!text) {
        return std::nullopt;
    }
    try {
        // Decoders throw both the JSON library's parse errors and the decoding errors of the
        // protocol, hence the catch of their common base.
        return decode(*text);
    } catch (const std::exception& error) {
        Logger("calendar")
            .error(fmt::format("The calendar reader {} answered something Kestrovane cannot read "
                               "({}). Reinstall Kestrovane to restore it.",
                               fileName, error.what()));
        return std::nullopt;
    }
}

std::optional<std::string> CalendarReaderProcess::answer(const CalendarReaderRequest& request) {
    const auto path = reader();
    if (!path) {
        return std::nullopt;
    }
    try {
        // The token is made on the spot and nobody else holds it, so a run is not cancelled from
        // outside: the time limit of 20 seconds bounds it.
        return executor_.run({.executable = path->string(),
                              .standardInput = CalendarReaderProtocol::encodedRequest(request),
                              .timeLimit = timeLimit,
                              .outputLimit = outputLimit,
                              .displayName = fileName},
                             CancellationToken());
    } catch (const CommandRunnerError& error) {
        // Only `ProcessFailed` carries a status and the output, where the reader prints its own
        // error. Other failures are logged with status -1 and the error's message.
        const auto* failed = std::get_if<CommandRunnerError::ProcessFailed>(&error.details());
        Logger("calendar")
            .error(fmt::format("The calendar reader {} failed with status {}: {}", fileName,
                               failed ? failed->status : -1, failed ? failed->output : error.what()));
    } catch (const ProcessExecutorError& error) {
        Logger("calendar").error(fmt::format("The calendar could not be read: {}", error.what()));
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> CalendarReaderProcess::reader() {
    if (auto path = installedFile(folders_, fileName)) {
        return path;
    }
    // `exchange` sets the flag and reads its old value in one step, so of two calls at once only
    // one logs. The flag is not reset, but the folders are searched on each call, so a reader
    // installed later is found.
    if (!hasLoggedMissing_.exchange(true)) {
        Logger("calendar")
            .error(fmt::format("The calendar reader {} is missing. Reinstall Kestrovane to restore it.", fileName));
    }
    return std::nullopt;
}

} // namespace kestrovane
