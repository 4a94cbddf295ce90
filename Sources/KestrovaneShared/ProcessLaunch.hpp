#pragma once

#include "KestrovaneShared/Hashing.hpp"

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

    bool operator==(const ProcessLaunch&) const = default;
};

} // namespace kestrovane

template <> struct std::hash<kestrovane::ProcessLaunch> {
    std::size_t operator()(const kestrovane::ProcessLaunch& value) const noexcept {
        return kestrovane::hashing::of(value.executable, value.arguments, value.workingDirectory);
    }
};
