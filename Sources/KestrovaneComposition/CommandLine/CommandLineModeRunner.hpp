#pragma once

#include "KestrovaneComposition/CommandLine/CommandLineMode.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

struct CommandLineBridgeError {
    std::string message;
    [[nodiscard]] const std::string& what() const { return message; }
};

struct CommandLineImportResult {
    std::string title;
    std::size_t commandCount = 0;
    std::string importDirectory;
    // "<title> cannot run here: <reason>" for each command that cannot run.
    std::vector<std::string> unrunnableCommands{};
};

struct CommandLineNativeCommand {
    std::string title;
    std::string subtitle;
};

using CommandLineImportOutcome = std::variant<CommandLineImportResult, CommandLineBridgeError>;
using CommandLineNativeOutcome =
    std::variant<std::optional<std::vector<CommandLineNativeCommand>>, CommandLineBridgeError>;

// The two roads into the store coordinator; each answers once, on the main thread.
struct CommandLineBridges {
    std::function<void(const std::string& input, OnceCallable<void(CommandLineImportOutcome)>)> importExtension;
    std::function<void(const CommandLineNativeExtension&, OnceCallable<void(CommandLineNativeOutcome)>)> nativeCommands;
};

// Where the runner's report goes and how the process ends.
struct CommandLineTerminal {
    std::function<void(const std::string&)> writeStandardOutput;
    std::function<void(const std::string&)> writeStandardError;
    std::function<void()> terminate;            // normal termination after the report
    std::function<void(int status)> exitAtOnce; // immediate exit after a failure
};

// What an import that has finished amounts to: its summary when it succeeded,
// else its failure message, else "Extension import failed".
[[nodiscard]] CommandLineImportOutcome commandLineImportOutcome(const std::optional<CommandLineImportResult>& summary,
                                                                const std::optional<std::string>& failureMessage);

// Performs one command-line mode and prints its short report.
struct CommandLineModeRunner {
    static void run(const CommandLineMode& mode, const CommandLineBridges& bridges, CommandLineTerminal terminal);
};

} // namespace kestrovane
