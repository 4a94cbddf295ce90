#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// Opens the user's terminal running one shell command line.
namespace TerminalLauncher {

// The argument vector that makes `emulator` (a program name or path) run `program`,
// itself an argument vector.
[[nodiscard]] std::vector<std::string> arguments(const std::string& emulator, const std::vector<std::string>& program);

// The program that runs `commandLine` with `sh -c`, the line as one argument, then
// stays open on an interactive shell. The line is the one thing a shell interprets.
[[nodiscard]] std::vector<std::string> shellProgram(const std::string& commandLine);

// The first terminal emulator installed: x-terminal-emulator, else a known one.
[[nodiscard]] std::optional<std::string> findEmulator();

// Starts the terminal detached, running `program` (an application whose desktop
// entry asks for a terminal). Throws as `open` does.
void run(const std::vector<std::string>& program, const std::optional<std::string>& workingDirectory);

// Starts the terminal detached, in `workingDirectory` when given (entered by the
// launcher, never spelled into the shell line). Throws DetachedLaunchError when
// no emulator is installed or it cannot start.
void open(const std::string& commandLine, const std::optional<std::string>& workingDirectory);

} // namespace TerminalLauncher

} // namespace kestrovane
