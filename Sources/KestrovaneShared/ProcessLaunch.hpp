#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// A child process to run: the program, its arguments passed as they are (never
// through a shell) and the folder it starts in.
struct ProcessLaunch {
    // An absolute path.
    std::string executable;
    std::vector<std::string> arguments{};
    std::optional<std::string> workingDirectory{};

    bool operator==(const ProcessLaunch&) const = default;
};

} // namespace kestrovane

template <> struct std::hash<kestrovane::ProcessLaunch> {
    std::size_t operator()(const kestrovane::ProcessLaunch& launch) const noexcept {
        const std::hash<std::string> hashText;
        std::size_t value = hashText(launch.executable);
        const auto combine = [&value](std::size_t next) {
            value ^= next + 0x9e3779b97f4a7c15ULL + (value << 6) + (value >> 2);
        };
        for (const auto& argument : launch.arguments) {
            combine(hashText(argument));
        }
        combine(launch.workingDirectory ? hashText(*launch.workingDirectory) : 0);
        return value;
    }
};
