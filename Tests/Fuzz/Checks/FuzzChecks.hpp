#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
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

// Checks a reader of a child's output. `whole` is a pattern of piece sizes, a NUL,
// then the output (without a NUL, the output arriving at once). `lines(output,
// pattern, limit)` reads the output in those pieces: the lines must not depend on
// how the output arrives, a reader with the small limit must hold, and each line
// then goes through `checkLine`.
template <typename Lines, typename CheckLine>
void checkLinesInAnyPieces(std::string_view whole, std::size_t smallLimit, Lines&& lines, CheckLine&& checkLine) {
    const auto split = whole.find('\0');
    const auto pattern = split == std::string_view::npos ? std::string_view() : whole.substr(0, split);
    const auto output = split == std::string_view::npos ? whole : whole.substr(split + 1);
    constexpr auto unlimited = std::numeric_limits<std::size_t>::max();
    const auto atOnce = lines(output, std::string_view(), unlimited);
    require(atOnce == lines(output, pattern, unlimited), "how the output arrives does not change the lines");
    (void)lines(output, pattern, smallLimit);
    for (const auto& line : atOnce) {
        checkLine(line);
    }
}

// A private scratch folder for checks that read real files, made once per process.
const std::string& scratchFolder();

// The whole file, or nothing when it cannot be read.
std::string fileText(const std::filesystem::path& file);

// Whether some file in `folder` holds exactly `bytes`.
bool someFileHolds(const std::filesystem::path& folder, std::string_view bytes);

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
void checkStoreCatalogFiles(Input input);
void checkCommandSettingsFile(Input input);
void checkNativeExtensionProtocol(Input input);
void checkJavaScriptHostOutput(Input input);
void checkRaycastImportSources(Input input);
void checkExtensionSourceAnalysis(Input input);
void checkStaticSurfaceContext(Input input);
void checkClipboardHistoryFile(Input input);
void checkWebsiteHead(Input input);
void checkOEmbedAnswer(Input input);
void checkSiteIconLinks(Input input);
void checkMetNorwayAnswer(Input input);
void checkOpenMeteoAnswer(Input input);
void checkTrackingNumber(Input input);
void checkCarrierPage(Input input);
void checkTranslationAnswer(Input input);
void checkIcsCalendar(Input input);
void checkMarkdownBlocks(Input input);
void checkRaycastPreferenceValues(Input input);
void checkRemoteJSONList(Input input);
void checkExtensionLocalStorage(Input input);
void checkMprisMetadata(Input input);

} // namespace kestrovane::fuzz
