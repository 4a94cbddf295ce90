/*
 * Runs one parsed mode by giving its bridge a completion, which prints a report and ends the
 * process through the terminal. A usable result goes to standard output and ends in normal
 * termination. A bridge error, or an import that leaves nothing to run, goes to standard error and
 * exits with status 1.
 */
#include "KestrovaneComposition/CommandLine/CommandLineModeRunner.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

void fail(const CommandLineTerminal& terminal, const CommandLineBridgeError& error) {
    terminal.writeStandardError(error.message + "\n");
    terminal.exitAtOnce(1);
}

// Whether none of the imported commands can run, which fails the run.
bool runsNothing(const CommandLineImportResult& result) {
    // Relies on one sentence for each command that cannot run: 3 sentences for 3 commands fail the
    // run, 2 for 3 do not. The first test keeps an import of 0 commands from counting as 0 out of
    // 0 and failing.
    return !result.unrunnableCommands.empty() && result.unrunnableCommands.size() == result.commandCount;
}

// The report, each command that cannot run told under its first line.
std::string importReport(const CommandLineImportResult& result) {
    const auto count = std::to_string(result.commandCount);
    std::string report;
    if (runsNothing(result)) {
        report = "Imported " + result.title + ", but none of its " + count + " command(s) can run:\n";
    } else if (result.unrunnableCommands.empty()) {
        report = "Imported " + result.title + ": " + count + " command shell(s)\n";
    } else {
        report = "Imported " + result.title + ": " + count + " command shell(s), " +
                 std::to_string(result.unrunnableCommands.size()) + " of which cannot run:\n";
    }
    for (const auto& sentence : result.unrunnableCommands) {
        report += "- " + sentence + "\n";
    }
    return report + "Report: " + result.importDirectory + "/native-port-report.md\n";
}

std::string nativeReport(const CommandLineNativeExtension& mode,
                         const std::optional<std::vector<CommandLineNativeCommand>>& commands) {
    // No list at all differs from an empty list, which reports "0 command(s)" below.
    if (!commands) {
        return mode.label + ": no registered native runtime\n";
    }
    std::string report = mode.label + ": " + std::to_string(commands->size()) + " command(s)\n";
    // The heading gives the full count while at most five are listed: 8 commands print "8
    // command(s)" and five lines.
    const auto shown = std::min<std::size_t>(commands->size(), 5);
    for (std::size_t index = 0; index < shown; ++index) {
        report += "- " + (*commands)[index].title + " | " + (*commands)[index].subtitle + "\n";
    }
    return report;
}

} // namespace

CommandLineImportOutcome commandLineImportOutcome(const std::optional<CommandLineImportResult>& summary,
                                                  const std::optional<std::string>& failureMessage) {
    // The summary wins when both are set; the fixed text covers an import that left neither.
    if (summary) {
        return *summary;
    }
    return CommandLineBridgeError{failureMessage.value_or("Extension import failed")};
}

void CommandLineModeRunner::run(const CommandLineMode& mode, const CommandLineBridges& bridges,
                                CommandLineTerminal terminal) {
    if (const auto* importMode = std::get_if<CommandLineImportExtension>(&mode)) {
        // The terminal is captured by value because the answer may come after this function has
        // returned and its parameter is gone.
        bridges.importExtension(importMode->input, [terminal](CommandLineImportOutcome outcome) {
            if (const auto* error = std::get_if<CommandLineBridgeError>(&outcome)) {
                fail(terminal, *error);
                return;
            }
            const auto& result = std::get<CommandLineImportResult>(outcome);
            if (runsNothing(result)) {
                terminal.writeStandardError(importReport(result));
                terminal.exitAtOnce(1);
                return;
            }
            terminal.writeStandardOutput(importReport(result));
            terminal.terminate();
        });
        return;
    }
    const auto& native = std::get<CommandLineNativeExtension>(mode);
    // The mode is copied too: the report needs its label, and the reference passed in may no
    // longer be valid when the answer comes.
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
