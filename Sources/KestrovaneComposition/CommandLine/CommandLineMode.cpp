/*
 * Turns the raw arguments into a mode, a usage failure or the answer that no mode was asked for.
 * Native flags are searched through the whole list before import flags, so the order of the two
 * blocks decides which wins when both are present. Values are then taken by position after the
 * flag, even when they look like flags themselves.
 */
#include "KestrovaneComposition/CommandLine/CommandLineMode.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace kestrovane {
namespace {

constexpr std::array<std::string_view, 2> nativeFlags = {"--native-extension", "--raycast-native"};
constexpr std::array<std::string_view, 2> importFlags = {"--import-extension", "--import-raycast"};

template <std::size_t N>
std::vector<std::string>::const_iterator findFlag(const std::vector<std::string>& arguments,
                                                  const std::array<std::string_view, N>& flags) {
    return std::find_if(arguments.begin(), arguments.end(), [&](const std::string& argument) {
        return std::find(flags.begin(), flags.end(), argument) != flags.end();
    });
}

} // namespace

CommandLineModeParseResult CommandLineModeParser::parse(const std::vector<std::string>& arguments) {
    if (const auto flag = findFlag(arguments, nativeFlags); flag != arguments.end()) {
        // The distance counts the flag itself, so 3 means flag, import id and command id. The
        // reads at flag + 1 and flag + 2 rely on this test.
        if (std::distance(flag, arguments.end()) < 3) {
            return CommandLineModeInvalid{"Usage: " + *flag + " <import-id> <command-id> [query]\n", 2};
        }
        CommandLineNativeExtension native{*(flag + 1), *(flag + 2), "Native " + *(flag + 1) + "/" + *(flag + 2),
                                          std::nullopt};
        // Further words join with single spaces, so "open" "file" becomes "open file"; with none,
        // the query stays nullopt rather than empty.
        for (auto word = flag + 3; word != arguments.end(); ++word) {
            native.query = native.query ? *native.query + " " + *word : *word;
        }
        return CommandLineMode{std::move(native)};
    }
    if (const auto flag = findFlag(arguments, importFlags); flag != arguments.end()) {
        if (flag + 1 == arguments.end()) {
            return CommandLineModeInvalid{"Missing value for " + *flag + "\n", 2};
        }
        return CommandLineMode{CommandLineImportExtension{*(flag + 1)}};
    }
    return CommandLineModeNotRequested{};
}

} // namespace kestrovane
