#include "LauncherFeature/Interaction/LauncherExecutionOutcome.hpp"

#include "KestrovaneShared/CommandRunnerError.hpp"
#include "KestrovaneShared/Text.hpp"
#include "LauncherFeature/Navigation/LauncherScopeAnswer.hpp"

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

// What a failed program said, else how it ended.
std::string summary(const std::exception_ptr& error, const std::string& message) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const CommandRunnerError& failure) {
        if (const auto* process = std::get_if<CommandRunnerError::ProcessFailed>(&failure.details())) {
            auto said = firstLine(process->output);
            return said.empty() ? fmt::format("It ended with status {}.", process->status) : said;
        }
    } catch (...) {
    }
    return firstLine(message);
}

LauncherExecutionOutcome failedWith(LauncherExecutionFailure failure) {
    return {.message = std::nullopt,
            .presentation = std::nullopt,
            .effects = {},
            .failure = std::move(failure),
            .feedbackPhase = CommandExecutionFeedback::Phase::failure};
}

} // namespace

LauncherExecutionOutcome LauncherExecutionOutcome::failed(const std::exception_ptr& error) {
    auto message = describeError(error);
    auto oneLine = summary(error, message);
    return failedWith({std::move(message), std::move(oneLine)});
}

LauncherExecutionOutcome LauncherExecutionOutcome::failed(std::string message) {
    auto oneLine = firstLine(message);
    return failedWith({std::move(message), std::move(oneLine)});
}

LauncherExecutionOutcome LauncherExecutionOutcome::fromExtensionRuntimeResult(const ExtensionRuntimeResult& result) {
    return {.message = result.message,
            .presentation = result.presentation,
            .effects = result.effects,
            .feedbackPhase = result.feedbackPhase};
}

} // namespace kestrovane
