#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// Opens the user's terminal running one shell command line.
namespace TerminalLauncher {

// The argument vector that makes `emulator` (a program name or path) run
// `sh -c` with `commandLine` as one argument, then stay open on an interactive
// shell. The line is the one thing a shell interprets.
[[nodiscard]] std::vector<std::string> arguments(const std::string& emulator, const std::string& commandLine);

// The first terminal emulator installed: x-terminal-emulator, else a known one.
[[nodiscard]] std::optional<std::string> findEmulator();

// Starts the terminal detached, in `workingDirectory` when given (entered by the
// launcher, never spelled into the shell line). Throws DetachedLaunchError when
// no emulator is installed or it cannot start.
void open(const std::string& commandLine, const std::optional<std::string>& workingDirectory);

} // namespace TerminalLauncher

} // namespace kestrovane
