#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// A child process to run: the program, its arguments passed as they are (never
// through a shell) and the folder it starts in. Kept here, below the command
// kit, so the process executor's record can name it.
struct ProcessLaunch {
    // An absolute path.
    std::string executable{};
    std::vector<std::string> arguments{};
    std::optional<std::string> workingDirectory{};
    // What the child reads on its standard input, which then ends; none is an empty
    // input. Unlike an argument, no other user can read it. At most a pipe's capacity.
    std::optional<std::string> standardInput{};
    // Past either limit the executor kills the child's whole process tree and
    // fails; none means unlimited.
    std::optional<std::chrono::milliseconds> timeLimit{};
    std::optional<std::size_t> outputLimit{};
    // How a limit's message names the child ("git"); the executable's file
    // name when empty.
    std::string displayName{};

    bool operator==(const ProcessLaunch&) const = default;
};

} // namespace kestrovane

template <> struct std::hash<kestrovane::ProcessLaunch> {
    std::size_t operator()(const kestrovane::ProcessLaunch& value) const noexcept {
        return kestrovane::hashing::of(value.executable, value.arguments, value.workingDirectory);
    }
};
