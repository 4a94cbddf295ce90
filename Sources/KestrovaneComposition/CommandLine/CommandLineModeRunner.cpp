#include "KestrovaneComposition/CommandLine/CommandLineModeRunner.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

void fail(const CommandLineTerminal& terminal, const CommandLineBridgeError& error) {
    terminal.writeStandardError(error.message + "\n");
    terminal.exitAtOnce(1);
}

std::string importReport(const CommandLineImportResult& result) {
    return "Imported " + result.title + ": " + std::to_string(result.commandCount) + " command shell(s)\n" +
           "Report: " + result.importDirectory + "/native-port-report.md\n";
}

std::string nativeReport(const CommandLineNativeExtension& mode,
                         const std::optional<std::vector<CommandLineNativeCommand>>& commands) {
    if (!commands) {
        return mode.label + ": no registered native runtime\n";
    }
    std::string report = mode.label + ": " + std::to_string(commands->size()) + " command(s)\n";
    const auto shown = std::min<std::size_t>(commands->size(), 5);
    for (std::size_t index = 0; index < shown; ++index) {
        report += "- " + (*commands)[index].title + " | " + (*commands)[index].subtitle + "\n";
    }
    return report;
}

} // namespace

CommandLineImportOutcome commandLineImportOutcome(const std::optional<CommandLineImportResult>& summary,
                                                  const std::optional<std::string>& failureMessage) {
    if (summary) {
        return *summary;
    }
    return CommandLineBridgeError{failureMessage.value_or("Extension import failed")};
}

void CommandLineModeRunner::run(const CommandLineMode& mode, const CommandLineBridges& bridges,
                                CommandLineTerminal terminal) {
    if (const auto* importMode = std::get_if<CommandLineImportExtension>(&mode)) {
        bridges.importExtension(importMode->input, [terminal](CommandLineImportOutcome outcome) {
            if (const auto* error = std::get_if<CommandLineBridgeError>(&outcome)) {
                fail(terminal, *error);
                return;
            }
            terminal.writeStandardOutput(importReport(std::get<CommandLineImportResult>(outcome)));
            terminal.terminate();
        });
        return;
    }
    const auto& native = std::get<CommandLineNativeExtension>(mode);
    bridges.nativeCommands(native, [terminal, native](CommandLineNativeOutcome outcome) {
        if (const auto* error = std::get_if<CommandLineBridgeError>(&outcome)) {
            fail(terminal, *error);
            return;
        }
        terminal.writeStandardOutput(
            nativeReport(native, std::get<std::optional<std::vector<CommandLineNativeCommand>>>(outcome)));
        terminal.terminate();
    });
}

} // namespace kestrovane
