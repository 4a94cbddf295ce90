#include "KestrovaneComposition/CommandLine/CommandLineEntry.hpp"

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
    return {
        .writeStandardOutput = [](const std::string& text) { write(stdout, text); },
        .writeStandardError = [](const std::string& text) { write(stderr, text); },
        .terminate = [] { QCoreApplication::exit(0); },
        .exitAtOnce = [](int status) { QCoreApplication::exit(status); },
    };
}

} // namespace

std::optional<int> CommandLineEntry::runIfRequested(int& argc, char** argv,
                                                    const std::function<CommandLineBridges()>& makeBridges) {
    const auto parsed = CommandLineModeParser::parse(std::vector<std::string>(argv, argv + argc));
    if (std::holds_alternative<CommandLineModeNotRequested>(parsed)) {
        return std::nullopt;
    }
    if (const auto* invalid = std::get_if<CommandLineModeInvalid>(&parsed)) {
        write(stderr, invalid->message);
        return invalid->exitCode;
    }
    const auto mode = std::get<CommandLineMode>(parsed);
    QCoreApplication application(argc, argv);
    const auto bridges = makeBridges();
    QTimer::singleShot(0, &application,
                       [&mode, &bridges] { CommandLineModeRunner::run(mode, bridges, standardTerminal()); });
    return QCoreApplication::exec();
}

} // namespace kestrovane
