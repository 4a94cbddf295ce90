/*
 * Replays the kept fuzz inputs as ordinary GoogleTest cases, without a fuzzing engine. Each row of
 * the targets table pairs a check with a fixture folder, and the parameterised test runs that
 * check on every entry of the folder. An exception from a check becomes a test failure that names
 * the input file. A new check needs both a row here and a folder with at least one input.
 */
#include "Checks/FuzzChecks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

namespace kestrovane::fuzz {
namespace {

struct Target {
    const char* name; // the fuzz program and its fixture folder
    void (*check)(Input);
};

// The name serves twice, as the folder below the fuzz fixtures and, with its dashes replaced, as
// the test's name, so it must be unique and match the folder exactly.
const Target targets[] = {
    {"calculator-input", checkCalculatorInput},
    {"desktop-entry", checkDesktopEntry},
    {"ignore-patterns", checkIgnorePatterns},
    {"keyboard-shortcut", checkKeyboardShortcut},
    {"deep-link", checkDeepLink},
    {"command-line", checkCommandLine},
    {"user-defaults", checkUserDefaultsFile},
    {"usage-history", checkUsageAndHistory},
    {"icon-theme", checkIconTheme},
    {"mime-globs", checkMimeGlobs},
    {"proc-stat", checkProcessStatus},
    {"plocate-lines", checkFinderOutput},
    {"store-import-record", checkStoreImportRecord},
    {"store-catalog", checkStoreCatalogFiles},
    {"command-settings", checkCommandSettingsFile},
    {"native-extension-protocol", checkNativeExtensionProtocol},
    {"raycast-import-sources", checkRaycastImportSources},
    {"javascript-host-output", checkJavaScriptHostOutput},
    {"extension-source-analysis", checkExtensionSourceAnalysis},
    {"static-surface-context", checkStaticSurfaceContext},
    {"clipboard-history", checkClipboardHistoryFile},
    {"website-head", checkWebsiteHead},
    {"oembed-answer", checkOEmbedAnswer},
    {"site-icon-links", checkSiteIconLinks},
    {"met-norway-answer", checkMetNorwayAnswer},
    {"open-meteo-answer", checkOpenMeteoAnswer},
    {"tracking-number", checkTrackingNumber},
    {"carrier-page", checkCarrierPage},
    {"translation-answer", checkTranslationAnswer},
    {"ics-calendar", checkIcsCalendar},
    {"markdown-blocks", checkMarkdownBlocks},
    {"raycast-preferences", checkRaycastPreferenceValues},
    {"remote-json-list", checkRemoteJSONList},
    {"extension-local-storage", checkExtensionLocalStorage},
    {"mpris-metadata", checkMprisMetadata},
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// Target would be shown as raw bytes, which hold pointers and change between builds.
void PrintTo(const Target& target, std::ostream* stream) {
    *stream << target.name;
}

class FuzzInputReplayTests : public ::testing::TestWithParam<Target> {};

// Seeds and the inputs that once broke a reader: each must pass the check again.
TEST_P(FuzzInputReplayTests, KeptInputsPassTheirChecks) {
    const std::filesystem::path folder = std::filesystem::path(KESTROVANE_FIXTURES_DIR) / "fuzz" / GetParam().name;
    std::vector<std::filesystem::path> inputs;
    // Throws when the folder does not exist, which fails the test just as an empty folder does.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        inputs.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the order of failures the same on every
    // machine.
    std::sort(inputs.begin(), inputs.end());
    // Without this a folder that lost its inputs would pass, having checked nothing.
    ASSERT_FALSE(inputs.empty()) << folder;
    for (const auto& path : inputs) {
        // Binary mode keeps the bytes as they are, with no translation of line ends.
        std::ifstream stream(path, std::ios::binary);
        // The extra parentheses around the first argument matter: without them the line would
        // declare a function named bytes.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                              std::istreambuf_iterator<char>());
        // Caught for each file, so one bad input does not keep the later ones from being tried.
        try {
            GetParam().check(bytes);
        } catch (const std::exception& error) {
            ADD_FAILURE() << path.filename().string() << ": " << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputReplayTests, ::testing::ValuesIn(targets), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest allows only letters, digits and underscores in a parameter's name, so
    // met-norway-answer becomes met_norway_answer.
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
} // namespace kestrovane::fuzz
