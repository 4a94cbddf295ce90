#pragma once

#include "Platform/Processes/PosixProcessExecutor.hpp"

#include <string>
#include <vector>

namespace kestrovane::test {

// Runs git as a test author whose new repositories start on "main"; fixtures check what it made.
inline void runGit(const std::vector<std::string>& arguments) {
    ProcessLaunch launch{.executable = "/usr/bin/env",
                         .arguments = {"git", "-c", "user.name=Test", "-c", "user.email=test@example.invalid", "-c",
                                       "init.defaultBranch=main"}};
    launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
    (void)PosixProcessExecutor::run(launch, {});
}

} // namespace kestrovane::test
