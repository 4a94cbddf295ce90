/*
 * Starts git for the import through the process executor and turns a failed run into an error the
 * user can read. The launch is built apart from running it, so its settings can be looked at
 * without starting a process.
 */
#include "StoreFeature/Import/RaycastImportProcessClient.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Processes/CommandRunnerError.hpp"
#include "StoreFeature/Import/RaycastToolFailure.hpp"

namespace kestrovane {
namespace {

const Logger storeImportLogger{"store-import"};

} // namespace

ProcessLaunch RaycastImportProcessClient::gitLaunch(const std::vector<std::string>& arguments,
                                                    const std::string& allowedProtocol, const RaycastGitLimits& limits,
                                                    const std::string& gitProgram) {
    // An empty GIT_ASKPASS stops git from asking any helper program for a
    // password; with no terminal prompt either, a login request fails at once.
    ProcessLaunch launch{.executable = "/usr/bin/env",
                         .arguments = {"GIT_TERMINAL_PROMPT=0", "GIT_ASKPASS=", "GIT_ALLOW_PROTOCOL=" + allowedProtocol,
                                       "GIT_CONFIG_COUNT=1", "GIT_CONFIG_KEY_0=credential.helper",
                                       "GIT_CONFIG_VALUE_0=", gitProgram}};
    // The order matters: env takes NAME=value words as settings up to the first word without "=",
    // which it runs as the program. The caller's arguments must therefore follow `gitProgram`.
    launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
    launch.timeLimit = limits.timeLimit;
    launch.outputLimit = limits.outputLimit;
    launch.displayName = "git";
    return launch;
}

RaycastImportProcessClient RaycastImportProcessClient::live(ProcessExecutor executor, std::string allowedProtocol,
                                                            RaycastGitLimits limits, std::string gitProgram) {
    // The function owns the executor, protocol, limits and program name, so it stays usable after
    // the arguments of `live` are gone.
    return {.runGit = [executor = std::move(executor), allowedProtocol = std::move(allowedProtocol), limits,
                       gitProgram = std::move(gitProgram)](const std::vector<std::string>& arguments,
                                                           const CancellationToken& token) {
        try {
            [[maybe_unused]] const auto output =
                executor.run(gitLaunch(arguments, allowedProtocol, limits, gitProgram), token);
        } catch (const CommandRunnerError& error) {
            // Only a run that ended in failure carries git's output to translate. Other executor
            // errors are rethrown as the same object, so callers can still tell them apart by
            // type.
            const auto* failed = std::get_if<CommandRunnerError::ProcessFailed>(&error.details());
            if (failed == nullptr) {
                throw;
            }
            // The whole command line and output are for the log; the user reads the cause.
            storeImportLogger.error(error.what());
            throw RaycastToolFailure::gitError(arguments, failed->output);
        }
    }};
}

} // namespace kestrovane
