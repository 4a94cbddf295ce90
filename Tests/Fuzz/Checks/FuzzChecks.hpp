#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The checks each fuzz target runs on one input: the parser must not fault, and
// what it promises about its result must hold. The libFuzzer programs and the
// replay of kept inputs in the normal tests call the same functions.
namespace kestrovane::fuzz {

using Input = std::span<const std::uint8_t>;

// A broken promise; libFuzzer reports it as a crash, the replay test as a failure.
class PropertyViolation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

inline void require(bool holds, const char* promise) {
    if (!holds) {
        throw PropertyViolation(promise);
    }
}

inline std::string_view text(Input input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

// The input cut at NUL bytes, so one input can carry several texts.
std::vector<std::string_view> fields(Input input);

// Feeds `whole` to `append` in pieces whose sizes `pattern` decides, as a socket or a pipe would.
template <typename Append> void inChunks(std::string_view whole, std::string_view pattern, Append&& append) {
    std::size_t step = 0;
    while (!whole.empty()) {
        const auto size =
            pattern.empty() ? whole.size() : 1 + static_cast<unsigned char>(pattern[step++ % pattern.size()]) % 64;
        const auto piece = whole.substr(0, size);
        append(piece);
        whole.remove_prefix(piece.size());
    }
}

// A private scratch folder for checks that read real files, made once per process.
const std::string& scratchFolder();

void checkCalculatorInput(Input input);
void checkDesktopEntry(Input input);
void checkIgnorePatterns(Input input);
void checkKeyboardShortcut(Input input);
void checkDeepLink(Input input);
void checkCommandLine(Input input);
void checkUserDefaultsFile(Input input);
void checkUsageAndHistory(Input input);
void checkIconTheme(Input input);
void checkMimeGlobs(Input input);
void checkProcessStatus(Input input);
void checkFinderOutput(Input input);
void checkStoreImportRecord(Input input);
void checkCommandSettingsFile(Input input);
void checkNativeExtensionProtocol(Input input);
void checkJavaScriptHostOutput(Input input);
void checkRaycastImportSources(Input input);
void checkExtensionSourceAnalysis(Input input);

} // namespace kestrovane::fuzz
