/*
 * Turns a failed run into the output carried by its CommandRunnerError; a ProcessExecutorError,
 * such as a program that could not start, is not caught here and reaches the caller.
 */
#include "ProcessFailureOutput.hpp"

#include "KestrovaneShared/CommandRunnerError.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"

namespace kestrovane::testing {

std::string processFailureOutput(const std::string& executable, const std::vector<std::string>& arguments) {
    try {
        (void)PosixProcessExecutor::run({executable, arguments, std::nullopt}, {});
    } catch (const CommandRunnerError& error) {
        return std::get<CommandRunnerError::ProcessFailed>(error.details()).output;
    }
    return "succeeded";
}

} // namespace kestrovane::testing
