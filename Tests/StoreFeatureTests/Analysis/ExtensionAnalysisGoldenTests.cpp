/*
 * Runs a fixture extension through manifest decoding, source bundling, analysis and runtime
 * resolution, and compares the result with a stored JSON text. The dump holds one entry per
 * command name, with the analysis and either the translated runtime or "none". Any change in what
 * these stages produce therefore shows up as a difference from the golden file. On a mismatch the
 * fresh dump is written to the temporary folder, where it can be compared with the stored one.
 */
#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "StoreFeature/Analysis/RaycastCommandSourceAnalyzer.hpp"
#include "StoreFeature/Analysis/RaycastExtensionRuntimeSupportResolver.hpp"
#include "StoreFeature/Import/RaycastSourceBundleLoader.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

const fs::path extensionFolder = fs::path(KESTROVANE_FIXTURES_DIR) / "store" / "analysis-extension";
const fs::path goldenFile = fs::path(KESTROVANE_FIXTURES_DIR) / "store" / "analysis-extension.golden.json";

// Turns whichever alternative the translation holds into an object with a single key naming its
// kind, so a command that changes from, say, a list to a form shows up in the dump. The visitor
// has no catch-all, so a new alternative fails to compile until it is handled here.
nlohmann::json dumped(const RaycastGenericTranslation& translation) {
    return std::visit(Overloaded{
                          [](const std::vector<StaticRaycastItem>& items) {
                              // The encoder gives text, which is parsed again so that the items
                              // nest as JSON and not as one escaped string.
                              return nlohmann::json{{"items", nlohmann::json::parse(encodedJsonText(items))}};
                          },
                          [](const StaticRaycastDetail& detail) {
                              return nlohmann::json{
                                  {"detail", {{"markdown", detail.markdown}, {"metadataText", detail.metadataText}}}};
                          },
                          [](const StaticRaycastForm& form) {
                              return nlohmann::json{{"form",
                                                     {{"fields", nlohmann::json::parse(encodedJsonText(form.fields))},
                                                      {"submit",
                                                       {{"title", form.submit.title},
                                                        {"kind", form.submit.kind},
                                                        {"fieldID", form.submit.fieldID},
                                                        {"fieldIDs", form.submit.fieldIDs},
                                                        {"template", form.submit.templateText.value_or("(none)")}}}}}};
                          },
                          [](const StaticRaycastRemoteJSONList& list) {
                              return nlohmann::json{{"remoteJSON",
                                                     {{"sourcePath", list.sourcePath},
                                                      {"url", list.url},
                                                      {"method", list.method},
                                                      {"kind", list.kind},
                                                      {"titlePath", list.titlePath},
                                                      {"subtitlePath", *list.subtitlePath},
                                                      {"urlPath", *list.urlPath}}}};
                          },
                      },
                      translation);
}

// Every command of the fixture extension as the import reads it: its analysis,
// and the native runtime its source translates to.
std::string dumpOfFixtureExtension() {
    const auto fileSystem = std::make_shared<const test::DiskStoreFileSystem>();
    const RaycastSourceBundleLoader loader{fileSystem};
    const auto manifestText = test::readFile(extensionFolder / "package.json");
    const auto manifest = RaycastSourceBundleLoader::decodeManifest(manifestText.value_or(""), "package.json");
    // The analyzer measures its time limit on the clock it is given; a test clock keeps the speed
    // of the machine out of the golden text.
    FakeClock clock;
    const RaycastCommandSourceAnalyzer analyzer{clock};
    const RaycastExtensionRuntimeSupportResolver resolver;

    nlohmann::json dump = nlohmann::json::object();
    for (const auto& command : manifest.commands) {
        RaycastCommandSource source;
        // Preferences declared for the whole package are handed to each command, and a manifest
        // without them counts as having an empty list.
        source.packagePreferences = manifest.preferences.value_or(std::vector<RaycastPreferenceManifest>{});
        for (const auto* extension : {"tsx", "ts", "jsx", "js"}) {
            const auto relative = "src/" + command.name + "." + extension;
            if (fs::exists(extensionFolder / relative)) {
                // The relative path goes into the analysis, so the dump does not depend on where
                // the fixtures are checked out.
                source.entryPoint = relative;
                source.entrySource = test::readFile(extensionFolder / relative).value_or("");
                source.combinedSource =
                    loader.sourceBundle(extensionFolder / relative, extensionFolder, source.entrySource);
                break;
            }
        }
        const auto analysis = analyzer.analyze(command, source);
        const auto descriptor =
            resolver.descriptor(analysis, source.entryPoint ? std::optional{source.entrySource} : std::nullopt,
                                RaycastExtensionRuntimeSupportResolver::JavaScript::absent);
        // Both branches of the conditional are wrapped as json because they need a common type. A
        // second command of the same name would replace the first one's entry.
        dump[command.name] = {{"analysis", encodedJson(analysis)},
                              {"runtime", descriptor ? nlohmann::json{{"summary", descriptor->summary},
                                                                      {"translation", dumped(descriptor->support)}}
                                                     : nlohmann::json("none")}};
    }
    return writeJson(dump, JsonLayout::pretty);
}

TEST(ExtensionAnalysisGoldenTests, FixtureExtensionReadsAsTheGoldenFileSays) {
    const auto dump = dumpOfFixtureExtension();
    const auto golden = test::readFile(goldenFile);
    // The texts are compared byte for byte, so layout and line ends count too. A golden file that
    // cannot be read gives an empty optional, which differs from any dump and also ends in a
    // failure.
    if (golden != dump) {
        const auto actual = fs::path(::testing::TempDir()) / "analysis-extension.golden.json";
        // The stream is a temporary, so the file is flushed and closed before the failure message
        // points to it.
        std::ofstream(actual) << dump;
        ADD_FAILURE() << "The analysis differs from " << goldenFile << "; what it reads now is in " << actual;
    }
}

} // namespace
} // namespace kestrovane
