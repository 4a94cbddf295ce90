/*
 * Turns a caught error into a message and a one-line summary. describing() rethrows the stored
 * exception to find its type, and a failed program's output or exit status supplies the summary
 * through programSummary. The constructor fills in a summary that is still empty.
 */
#include "KestrovaneShared/Async/AsyncResult.hpp"

#include "KestrovaneShared/Processes/CommandRunnerError.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <fmt/format.h>

namespace kestrovane {

namespace {

std::string firstLine(std::string_view text) {
    for (const auto line : text::splitLines(text)) {
        if (const auto trimmed = text::trimmed(line); !trimmed.empty()) {
            return std::string(trimmed);
        }
    }
    return {};
}

// A failed program's first line of output says more than its command line.
std::string programSummary(const CommandRunnerError& error) {
    const auto* process = std::get_if<CommandRunnerError::ProcessFailed>(&error.details());
    if (process == nullptr) {
        return {};
    }
    auto said = firstLine(process->output);
    return said.empty() ? fmt::format("It ended with status {}.", process->status) : said;
}

} // namespace

// The summary reads message_, not the moved-from parameter, so message_ has to stay declared
// before summary_.
AsyncFailure::AsyncFailure(std::string message, std::string summary)
    : message_(std::move(message)), summary_(summary.empty() ? firstLine(message_) : std::move(summary)) {}

AsyncFailure AsyncFailure::describing(const std::exception_ptr& error) {
    // A null pointer and an exception not derived from std::exception both fall through to the
    // general message. CommandRunnerError is caught first so that its process details are used.
    auto failure = [&] {
        try {
            if (error) {
                std::rethrow_exception(error);
            }
        } catch (const CommandRunnerError& failure) {
            return AsyncFailure(failure.what(), programSummary(failure));
        } catch (const std::exception& exception) {
            return AsyncFailure(exception.what());
        } catch (...) {
        }
        return AsyncFailure("The operation could not be completed.");
    }();
    failure.error_ = error;
    return failure;
}

} // namespace kestrovane
