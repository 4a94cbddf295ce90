/*
 * Checks the files an import keeps beside its record, and the cache in front of that record. The
 * tests follow an import's metadata in stages: default preference values are worked out and
 * written, paths are moved from the staging folder to the final one, and the staged folder is
 * verified. Where files are needed they are real ones in a temporary folder, so the disk file
 * system is exercised too. The cache tests count calls of their loaders to tell a cached answer
 * from a fresh read.
 */
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastImportMetadataCache.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// Fixes the title, so that a test spells out just the name, type and default value, which decide
// the outcome.
StoreExtensionPreference typedPreference(std::string name, std::string type, std::optional<std::string> defaultValue) {
    return {.name = std::move(name), .title = "T", .type = std::move(type), .defaultValue = std::move(defaultValue)};
}

StoreInstalledExtension record(std::string id, std::string importDirectory) {
    return {.id = std::move(id), .title = "Acme", .packageName = "acme", .importDirectory = std::move(importDirectory)};
}

// Fills `folder` with what a staged import must hold, leaving out the file named `skipped`; the
// empty default leaves out nothing. The contents are a bare "x", which is enough for a file that
// is checked for presence alone.
void writeRequiredFiles(const fs::path& folder, const StoreInstalledExtension& staged, const char* skipped = "") {
    for (const auto name : {storeInstalledExtensionFileName, raycastPreferencesFileName, nativeRuntimeScaffoldFileName,
                            nativePortReportFileName}) {
        if (name != skipped) {
            writeFile(folder / name, "x");
        }
    }
    // The record is the one file whose contents count, so the real one replaces the "x" written by
    // the loop, unless the record is the file to be skipped.
    if (std::string_view(skipped) != storeInstalledExtensionFileName) {
        writeImportRecord(staged, folder);
    }
}

} // namespace

// Preferences of the extension come before those of its commands, and then commands go in order.
// "token" therefore stays empty although command a offers "abc", and "limit" is 10 from command a
// and not 99 from command b. Without a default, a checkbox gives "false" and the other types an
// empty string.
TEST(RaycastImportMetadataFiles, DefaultValuesTakeTheFirstPreferenceOfEachName) {
    auto extension = record("acme", "/imports/acme");
    extension.preferences = {typedPreference("token", "textfield", std::nullopt),
                             typedPreference("verbose", "checkbox", {}), typedPreference("optIn", "checkbox", "true"),
                             typedPreference("mode", "dropdown", {}), typedPreference("blank", "textfield", "")};
    extension.commands = {
        {.name = "a",
         .preferences = {typedPreference("token", "textfield", "abc"), typedPreference("limit", "textfield", "10")}},
        {.name = "b", .preferences = {typedPreference("limit", "textfield", "99")}}};
    EXPECT_EQ(
        defaultPreferenceValues(extension),
        (RaycastPreferenceValues{
            {"token", ""}, {"verbose", "false"}, {"optIn", "true"}, {"mode", ""}, {"blank", ""}, {"limit", "10"}}));
}

TEST(RaycastImportMetadataFiles, DefaultValuesNeverReplaceAnExistingFile) {
    TemporaryDirectory folder;
    const DiskStoreFileSystem fileSystem;
    writeDefaultPreferenceValues({{"a/b", "x"}, {"token", ""}}, folder.path(), fileSystem);
    // The exact text is compared, so this also fixes the layout: two spaces of indent, a space on
    // both sides of the colon, an unescaped slash in "a/b" and no newline at the end.
    EXPECT_EQ(readFile(folder.path() / raycastPreferencesFileName), "{\n  \"a/b\" : \"x\",\n  \"token\" : \"\"\n}");
    // Text that is not even JSON shows that the file's presence alone decides: it is neither
    // parsed nor repaired, and the new default is dropped.
    writeFile(folder.path() / raycastPreferencesFileName, "not json, kept");
    writeDefaultPreferenceValues({{"token", "default"}}, folder.path(), fileSystem);
    EXPECT_EQ(readFile(folder.path() / raycastPreferencesFileName), "not json, kept");
}

// A path is inside the staging folder by whole components, not by leading characters:
// ".acme.staging-TX-other" begins with the same text but is a sibling and stays put. A path that
// moves is also normalized, so "/./a/../b" ends as "/b", while one outside comes back unchanged,
// "./" included.
TEST(RaycastImportMetadataFiles, RebasingMovesOnlyPathsInsideTheStagingFolder) {
    const fs::path staging = "/data/raycast-imports/.acme.staging-TX";
    const fs::path finalFolder = "/data/raycast-imports/acme";
    const struct Case {
        std::string path;
        std::string rebased;
    } cases[] = {
        {staging.string(), finalFolder.string()},
        {staging.string() + "/", finalFolder.string()},
        {staging.string() + "/assets/icon.png", finalFolder.string() + "/assets/icon.png"},
        {staging.string() + "/./a/../b", finalFolder.string() + "/b"},
        {staging.string() + "-other/icon.png", staging.string() + "-other/icon.png"},
        {"/elsewhere/./icon.png", "/elsewhere/./icon.png"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(rebasedPath(testCase.path, staging, finalFolder), testCase.rebased) << testCase.path;
    }
}

TEST(RaycastImportMetadataFiles, StagedFolderChecksFilesInOrderThenTheRecord) {
    const struct Case {
        const char* name;
        const char* skipped;
        StoreInstalledExtension staged;
        // An empty text means that verification passes.
        std::string error; // "{staging}" stands for the staging folder
    } cases[] = {
        {"complete", "", record("acme", "{final}"), ""},
        {"no scaffold, no report either", "NativeRuntimeScaffold.cpp", record("acme", "{final}"),
         "filesystem error: The staged import is missing a file: No such file or directory "
         "[{staging}/NativeRuntimeScaffold.cpp]"},
        {"no record", "raycast-import.json", record("acme", "{final}"),
         "filesystem error: The staged import is missing a file: No such file or directory "
         "[{staging}/raycast-import.json]"},
        {"another id", "", record("other", "{final}"),
         "package.json is not a valid Raycast extension manifest: {staging}/raycast-import.json"},
        {"another folder", "", record("acme", "/somewhere/else"),
         "package.json is not a valid Raycast extension manifest: {staging}/raycast-import.json"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TemporaryDirectory temporary;
        const DiskStoreFileSystem fileSystem;
        const auto staging = temporary.path() / ".acme.staging-TX";
        const auto finalFolder = temporary.path() / "acme";
        // Puts the temporary paths, known only at run time, into a case's texts. It replaces the
        // first occurrence of each marker and leaves a text without markers, such as
        // "/somewhere/else", as it is.
        const auto substituted = [&](std::string text) {
            for (const auto& [marker, value] : {std::pair{"{staging}", staging}, std::pair{"{final}", finalFolder}}) {
                if (const auto at = text.find(marker); at != std::string::npos) {
                    text.replace(at, std::string_view(marker).size(), value.string());
                }
            }
            return text;
        };
        auto staged = testCase.staged;
        staged.importDirectory = substituted(staged.importDirectory);
        writeRequiredFiles(staging, staged, testCase.skipped);
        // With two files gone, the expected error still names the scaffold alone, which proves
        // that the scaffold is checked before the report and that the check stops at the first
        // missing file.
        if (std::string_view(testCase.skipped) == "NativeRuntimeScaffold.cpp") {
            fs::remove(staging / nativePortReportFileName);
        }
        // Stays empty when nothing is thrown, which is what the "complete" case expects.
        std::string message;
        try {
            // The expected record has id "acme" and the final folder, although the files still lie
            // in staging: the staged record must already name the place it will be moved to.
            verifyStagedImport(record("acme", finalFolder.string()), staging, finalFolder, fileSystem);
        } catch (const std::exception& error) {
            message = error.what();
        }
        EXPECT_EQ(message, substituted(testCase.error));
    }
}

// The first call finds no file and leaves nothing in the cache, so the second one loads again and
// keeps the record. The third is answered from memory, which is why the count stops at 2. Removing
// the entry is what makes the edited record visible.
TEST(RaycastImportMetadataCache, LoadsEachRecordOnceButRetriesMissingOnes) {
    TemporaryDirectory folder;
    RaycastImportMetadataCache cache;
    int reads = 0;
    const auto load = [&]() -> std::optional<StoreInstalledExtension> {
        ++reads;
        const auto contents = readFile(folder.path() / storeInstalledExtensionFileName);
        return contents ? std::optional(decodedStoreInstalledExtensionFile(*contents)) : std::nullopt;
    };
    EXPECT_EQ(cache.summary("acme", load), std::nullopt);
    EXPECT_EQ(cache.cachedSummary("acme"), std::nullopt);
    writeImportRecord(record("acme", "/imports/acme"), folder.path());
    EXPECT_EQ(cache.summary("acme", load)->title, "Acme");
    writeImportRecord(record("edited", "/imports/acme"), folder.path());
    EXPECT_EQ(cache.summary("acme", load)->id, "acme") << "edits by hand are not noticed while cached";
    EXPECT_EQ(reads, 2);
    cache.removeSummary("acme");
    EXPECT_EQ(cache.summary("acme", load)->id, "edited");
}

// Unlike a missing record, an empty set of labels is a valid answer and is kept, so the loader
// runs once for two calls. The last checks tell the two states apart: cached but empty before the
// removal, std::nullopt after it.
TEST(RaycastImportMetadataCache, CachesEmptyLabelsOfAVanishedSourceFolder) {
    RaycastImportMetadataCache cache;
    int reads = 0;
    const auto load = [&] {
        ++reads;
        return RaycastImportMetadataCache::PreferenceLabels{};
    };
    EXPECT_TRUE(cache.preferenceLabels("acme", load).empty());
    EXPECT_TRUE(cache.preferenceLabels("acme", load).empty());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(cache.cachedPreferenceLabels("acme"), RaycastImportMetadataCache::PreferenceLabels{});
    cache.removePreferenceLabels("acme");
    EXPECT_EQ(cache.cachedPreferenceLabels("acme"), std::nullopt);
}
