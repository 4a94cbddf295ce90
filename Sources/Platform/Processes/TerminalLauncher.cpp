#include "Platform/Processes/TerminalLauncher.hpp"

#include "Platform/Processes/DetachedProcess.hpp"

#include <array>
#include <filesystem>
#include <string_view>

namespace kestrovane::TerminalLauncher {

namespace {

// How each emulator takes the program it runs as an argument vector. Debian's
// x-terminal-emulator alternatives all accept -e followed by the vector.
struct Emulator {
    std::string_view program;
    std::string_view executeOption; // empty: the vector follows directly
};

constexpr std::array emulators = {
    Emulator{"x-terminal-emulator", "-e"},
    Emulator{"gnome-terminal", "--"},
    Emulator{"konsole", "-e"},
    Emulator{"xfce4-terminal", "-x"},
    Emulator{"kitty", ""},
    Emulator{"alacritty", "-e"},
    Emulator{"foot", ""},
    Emulator{"xterm", "-e"},
};

// The line arrives as $1 and is evaluated; the interactive shell that follows
// keeps the window open as a terminal session would.
constexpr std::string_view shellScript = R"(eval "$1"; exec "${SHELL:-/bin/sh}" -i)";

} // namespace

std::vector<std::string> arguments(const std::string& emulator, const std::vector<std::string>& program) {
    std::vector<std::string> result{emulator};
    const auto name = std::filesystem::path(emulator).filename().string();
    for (const auto& known : emulators) {
        if (known.program == name && !known.executeOption.empty()) {
            result.emplace_back(known.executeOption);
        }
    }
    result.insert(result.end(), program.begin(), program.end());
    return result;
}

std::vector<std::string> shellProgram(const std::string& commandLine) {
    return {"sh", "-c", std::string(shellScript), "sh", commandLine};
}

std::optional<std::string> findEmulator() {
    for (const auto& known : emulators) {
        if (auto path = findExecutable(std::string(known.program))) {
            return path;
        }
    }
    return std::nullopt;
}

void run(const std::vector<std::string>& program, const std::optional<std::string>& workingDirectory) {
    const auto emulator = findEmulator();
    if (!emulator) {
        throw DetachedLaunchError("No terminal emulator is installed; install one, such as xterm, to run shell "
                                  "commands.");
    }
    launchDetached({arguments(*emulator, program), workingDirectory});
}

void open(const std::string& commandLine, const std::optional<std::string>& workingDirectory) {
    run(shellProgram(commandLine), workingDirectory);
}

} // namespace kestrovane::TerminalLauncher
