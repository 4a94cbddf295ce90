#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Processes/ProcessExecutor.hpp"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

// How long git may run and how much it may print before it is stopped.
struct RaycastGitLimits {
    std::chrono::milliseconds timeLimit{std::chrono::minutes(5)};
    std::size_t outputLimit = 1'048'576;
};

// The import's road to git.
struct RaycastImportProcessClient {
    // Runs git with `arguments` and waits for it. A failed run throws
    // RaycastToolError; the executor's other errors pass unchanged.
    std::function<void(const std::vector<std::string>& arguments, const CancellationToken& token)> runGit;

    // "/usr/bin/env" with git's environment settings, then `gitProgram` and the
    // arguments: git never prompts, reads no credential helper and speaks only
    // `allowedProtocol` (the scheme of the repositories' web root). A failed run
    // is logged with its command line and output.
    [[nodiscard]] static RaycastImportProcessClient live(ProcessExecutor executor, std::string allowedProtocol,
                                                         RaycastGitLimits limits = {}, std::string gitProgram = "git");
    // The whole launch `live` makes of `arguments`.
    [[nodiscard]] static ProcessLaunch gitLaunch(const std::vector<std::string>& arguments,
                                                 const std::string& allowedProtocol, const RaycastGitLimits& limits,
                                                 const std::string& gitProgram = "git");
};

} // namespace kestrovane
