#pragma once

#include "Platform/Processes/PosixProcessExecutor.hpp"

#include <filesystem>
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

// Commits everything in the work tree `work` (made a repository if it is not one)
// and publishes "main" to the bare repository `bare`: its first publication clones
// it, open to partial clones as GitHub is; later ones push.
inline void commitAndPublish(const std::filesystem::path& work, const std::filesystem::path& bare,
                             const std::string& message) {
    if (!std::filesystem::exists(work / ".git")) {
        runGit({"init", "-q", work.string()});
    }
    runGit({"-C", work.string(), "add", "-A"});
    runGit({"-C", work.string(), "commit", "-q", "-m", message});
    if (!std::filesystem::exists(bare)) {
        runGit({"clone", "-q", "--bare", work.string(), bare.string()});
        runGit({"-C", bare.string(), "config", "uploadpack.allowFilter", "true"});
    } else {
        runGit({"-C", work.string(), "push", "-q", bare.string(), "main"});
    }
}

} // namespace kestrovane::test
