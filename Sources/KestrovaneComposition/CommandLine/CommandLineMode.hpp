#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

struct CommandLineImportExtension {
    std::string input;
    bool operator==(const CommandLineImportExtension&) const = default;
};

struct CommandLineNativeExtension {
    std::string importID;
    std::string commandID;
    std::string label;
    std::optional<std::string> query;
    bool operator==(const CommandLineNativeExtension&) const = default;
};

// What the process was asked to do instead of becoming a launcher.
using CommandLineMode = std::variant<CommandLineImportExtension, CommandLineNativeExtension>;

struct CommandLineModeInvalid {
    std::string message; // carries its own line end
    std::int32_t exitCode = 2;
    bool operator==(const CommandLineModeInvalid&) const = default;
};

struct CommandLineModeNotRequested {
    bool operator==(const CommandLineModeNotRequested&) const = default;
};

using CommandLineModeParseResult = std::variant<CommandLineMode, CommandLineModeInvalid, CommandLineModeNotRequested>;

// Reads the process arguments (program path first). Flags match whole arguments;
// a native flag anywhere wins over an import flag; other arguments are ignored.
struct CommandLineModeParser {
    [[nodiscard]] static CommandLineModeParseResult parse(const std::vector<std::string>& arguments);
};

} // namespace kestrovane
