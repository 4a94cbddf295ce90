/*
 * Sorts a launch into three outcomes: go on, exit at once with a status, or run a command-line
 * mode inside a short-lived core application. The mode runs from the event loop and sets the
 * status by ending that loop.
 */
#include "KestrovaneComposition/CommandLine/CommandLineEntry.hpp"

#include "KestrovaneComposition/CommandLine/CommandLineLaunchArguments.hpp"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {
namespace {

void write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

CommandLineTerminal standardTerminal() {
    // `QCoreApplication::exit` returns to its caller and works only on a running loop, so code
    // after either ending still runs.
    return {
        .writeStandardOutput = [](const std::string& text) { write(stdout, text); },
        .writeStandardError = [](const std::string& text) { write(stderr, text); },
        .terminate = [] { QCoreApplication::exit(0); },
        .exitAtOnce = [](int status) { QCoreApplication::exit(status); },
    };
}

// A launch without a mode: nothing when it goes on, else the status to exit with.
std::optional<int> checkLaunchArguments(const std::vector<std::string>& arguments) {
    const auto verdict = CommandLineLaunchArguments::check(arguments);
    if (std::holds_alternative<CommandLineLaunchArguments::Help>(verdict)) {
        write(stdout, std::string(CommandLineLaunchArguments::usage()));
        return 0;
    }
    if (const auto* error = std::get_if<CommandLineLaunchArguments::UsageError>(&verdict)) {
        write(stderr, error->message + std::string(CommandLineLaunchArguments::usage()));
        return 2;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> CommandLineEntry::runIfRequested(int& argc, char** argv,
                                                    const std::function<CommandLineBridges()>& makeBridges) {
    const std::vector<std::string> arguments(argv, argv + argc);
    const auto parsed = CommandLineModeParser::parse(arguments);
    if (std::holds_alternative<CommandLineModeNotRequested>(parsed)) {
        return checkLaunchArguments(arguments);
    }
    if (const auto* invalid = std::get_if<CommandLineModeInvalid>(&parsed)) {
        write(stderr, invalid->message);
        return invalid->exitCode;
    }
    // The other two alternatives have returned by now, so this `get` cannot throw.
    const auto mode = std::get<CommandLineMode>(parsed);
    // Qt keeps references to `argc` and `argv` and may remove options it knows; `arguments` was
    // copied beforehand.
    QCoreApplication application(argc, argv);
    const auto bridges = makeBridges();
    // The zero timer fires once `exec` is running, so an immediate exit by the mode takes effect.
    // Capturing locals by reference works because `exec` returns before they go out of scope.
    QTimer::singleShot(0, &application,
                       [&mode, &bridges] { CommandLineModeRunner::run(mode, bridges, standardTerminal()); });
    return QCoreApplication::exec();
}

} // namespace kestrovane
