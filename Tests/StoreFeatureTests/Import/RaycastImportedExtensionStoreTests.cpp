/*
 * Exercises the import service against real folders on disk: listing, loading and removing
 * imports, and reading and writing their preferences. Each test makes its own ImportServiceRig,
 * writes records or raw files under importsRoot(), asks a service obtained from the rig, and
 * compares the answer with what the folder then holds. The rig's cache, list of ended sessions and
 * settings writer show effects that the service's return values do not.
 */
#include "ImportServiceRig.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "Support/SmallDisk.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// The id also serves as title and package name, so one string identifies a record. The single
// command "run" is what gives the removal test its session name "tool::run".
StoreInstalledExtension importRecord(const std::string& id, int importedAtSeconds) {
    return {.id = id,
            .title = id,
            .packageName = id,
            .description = "d",
            .importedAt = WallTime(std::chrono::seconds(importedAtSeconds)),
            .commands = {{.name = "run", .title = "Run", .mode = "no-view"}}};
}

// The type is "textfield" whatever the manifest says, so an equality check also shows that reading
// labels leaves the type alone. A missing label and an empty one are different inputs here.
StoreExtensionPreference titledPreference(const std::string& name, const std::string& title,
                                          std::optional<std::string> label = std::nullopt) {
    return {.name = name, .title = title, .label = std::move(label), .type = "textfield"};
}

} // namespace

TEST(RaycastImportedExtensionStore, ListsReadableImportsNewestFirstThenDamagedOnes) {
    ImportServiceRig rig;
    const auto service = rig.service();
    // Asked before anything is written: a missing folder is an empty list, not an error.
    EXPECT_TRUE(service.loadImportedSummaries().empty()) << "without an imports folder";
    writeImportRecord(importRecord("old", 100), rig.importsRoot() / "old");
    writeImportRecord(importRecord("new", 300), rig.importsRoot() / "new");
    writeImportRecord(importRecord("middle", 200), rig.importsRoot() / "middle");
    // Its time, 400, is the latest of all, so a staging folder that was wrongly counted would head
    // the list.
    writeImportRecord(importRecord("staged", 400), rig.importsRoot() / ".staged.staging-1");
    // Two kinds of damage follow, a record cut short and a folder without one. The plain file
    // after them is no import and must not be listed even as damaged.
    writeFile(rig.importsRoot() / "corrupt" / "raycast-import.json", "{\"id\":");
    writeFile(rig.importsRoot() / "no-record" / "raycast-preferences.json", "{}");
    writeFile(rig.importsRoot() / "a-file", "x");

    std::vector<std::string> ids;
    for (const auto& summary : service.loadImportedSummaries()) {
        ids.push_back(summary.id);
    }

    // Times 300, 200 and 100 give new, middle, old. The damaged folders have no usable time and
    // come last.
    EXPECT_EQ(ids, (std::vector<std::string>{"new", "middle", "old", "corrupt", "no-record"}));
}

// A folder whose record cannot be read stays listed, so it can be reinstalled from
// where it came from, or removed.
TEST(RaycastImportedExtensionStore, AnImportWhoseRecordCannotBeReadIsListedAsDamagedWithItsSource) {
    ImportServiceRig rig;
    const auto service = rig.service();
    // Still valid JSON, but without its commands it no longer decodes as a record. Its source can
    // therefore be recovered from the record itself.
    auto salvaged = encodedJson(importRecord("salvaged", 100));
    salvaged.erase("commands");
    salvaged["source"] = "owner/salvaged";
    writeFile(rig.importsRoot() / "salvaged" / "raycast-import.json", salvaged.dump());
    writeFile(rig.importsRoot() / "truncated" / "raycast-import.json", "{\"id\":");
    // This record is not JSON at all, so the source has to come from the report's "Source:" line.
    writeFile(rig.importsRoot() / "truncated" / "native-port-report.md",
              "# Truncated\n\nSource: /home/u/truncated\n\nStatus: ready\n");
    writeFile(rig.importsRoot() / "no-record" / "raycast-preferences.json", "{}");

    const auto summaries = service.loadImportedSummaries();

    // Must stop the test on a mismatch, because the loop and the check on summaries[2] below index
    // by position.
    ASSERT_EQ(summaries.size(), 3u);
    // Rows stand in the order the service returns them. Only the start of the damage text is
    // compared, since the decoder's own wording follows the colon for "salvaged".
    const struct Expected {
        std::string id;
        std::string source;
        std::string damageStart;
    } expected[] = {
        {"no-record", "", "its record raycast-import.json is missing"},
        {"salvaged", "owner/salvaged", "its record raycast-import.json is damaged: "},
        {"truncated", "/home/u/truncated",
         "its record raycast-import.json is damaged: raycast-import.json is not JSON"},
    };
    for (std::size_t index = 0; index < summaries.size(); ++index) {
        const auto& summary = summaries[index];
        SCOPED_TRACE(expected[index].id);
        EXPECT_EQ(summary.id, expected[index].id);
        EXPECT_EQ(summary.title, expected[index].id + " (damaged)");
        EXPECT_EQ(summary.source, expected[index].source);
        EXPECT_EQ(summary.importDirectory, (rig.importsRoot() / expected[index].id).string());
        EXPECT_TRUE(summary.commands.empty());
        ASSERT_TRUE(summary.damage.has_value());
        EXPECT_TRUE(summary.damage->starts_with(expected[index].damageStart)) << *summary.damage;
        // The reason is a clause: the description it ends and the command line's
        // "…; reinstall or uninstall it" each end once.
        EXPECT_FALSE(summary.damage->ends_with(".")) << *summary.damage;
        EXPECT_EQ(summary.description, "This extension cannot run: " + *summary.damage + ".");
        EXPECT_FALSE(summary.description.ends_with("..")) << summary.description;
    }
    EXPECT_EQ(service.loadImportedSummary("truncated"), std::nullopt) << "nothing runs from a damaged import";
    // False means this reason was already noted for "truncated" by the calls above; index 2 is
    // that import.
    EXPECT_FALSE(rig.metadataCache->noteDamage("truncated", *summaries[2].damage)) << "logged once";
}

TEST(RaycastImportedExtensionStore, LoadsOnceAndForgetsARemovedImport) {
    ImportServiceRig rig;
    const auto service = rig.service();
    writeImportRecord(importRecord("tool", 100), rig.importsRoot() / "tool");
    const auto loaded = service.loadImportedSummary("tool");
    ASSERT_TRUE(loaded.has_value());
    // Changes the time on disk from 100 to 999, so an equal second answer can only come from the
    // cache.
    writeImportRecord(importRecord("tool", 999), rig.importsRoot() / "tool");
    EXPECT_EQ(service.loadImportedSummary("tool"), loaded) << "served from the cache";

    // "tool" goes last because its removal deletes the folder. An unknown id and one that climbs
    // out of the imports folder are ignored without a throw and end no session.
    const struct Case {
        const char* importID;
        std::vector<std::string> endedSessions;
    } cases[] = {{"unknown", {}}, {"../tool", {}}, {"tool", {"tool::run"}}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.importID);
        rig.endedSessions.clear();
        EXPECT_NO_THROW(service.removeImportedExtension(testCase.importID));
        EXPECT_EQ(rig.endedSessions, testCase.endedSessions);
    }
    EXPECT_FALSE(fs::exists(rig.importsRoot() / "tool"));
    // The cached summary has to go with the folder; otherwise the next load would still answer
    // from the cache, as it did after the rewrite above.
    EXPECT_EQ(rig.metadataCache->cachedSummary("tool"), std::nullopt);
    EXPECT_EQ(service.loadImportedSummary("tool"), std::nullopt);
    EXPECT_EQ(service.loadImportedSummary("../old"), std::nullopt);
}

TEST(RaycastImportedExtensionStore, PreferencesAreListedOnceWithTheManifestsLabels) {
    ImportServiceRig rig;
    // "blank" is declared twice, first with a label of one space and then, under the command, with
    // "Later".
    const auto source = rig.package("prefs", R"({"name":"prefs","title":"P","description":"d",
      "preferences":[{"name":"token","type":"password","label":"  API Token \n"},{"name":"blank","type":"textfield","label":" "}],
      "commands":[{"name":"run","title":"Run","description":"d","mode":"no-view",
        "preferences":[{"name":"unit","type":"dropdown","label":"Unit"},{"name":"blank","type":"textfield","label":"Later"}]}]})");
    auto extension = importRecord("prefs", 1);
    // The manifest holding the labels is read from this folder, not from the import's own.
    extension.sourceDirectory = source.string();
    extension.preferences = {titledPreference("token", "Token"), titledPreference("kept", "Kept", "Own label"),
                             titledPreference("blank", "Blank", "")};
    // "token" repeats an extension preference under another title, to show which of the two
    // survives.
    extension.commands[0].preferences = {titledPreference("token", "Command Token"), titledPreference("unit", "Unit")};
    const auto service = rig.service();

    const auto preferences = service.preferences(extension);

    // "  API Token \n" is trimmed; "kept" is not in the manifest and keeps its own label; "blank"
    // passes over the space and takes "Later". The command's "token" is dropped as a duplicate,
    // and "unit" follows the extension's preferences.
    const std::vector<StoreExtensionPreference> expected{
        titledPreference("token", "Token", "API Token"), titledPreference("kept", "Kept", "Own label"),
        titledPreference("blank", "Blank", "Later"), titledPreference("unit", "Unit", "Unit")};
    EXPECT_EQ(preferences, expected);
    fs::remove_all(source);
    EXPECT_EQ(service.preferences(extension), expected) << "labels are read once";
    // Labels were kept for "prefs" only. Under a new id the deleted manifest is looked for again,
    // and its absence yields no labels instead of an error.
    extension.id = "vanished";
    EXPECT_TRUE(service.manifestPreferenceLabels(extension).empty());
}

TEST(RaycastImportedExtensionStore, PreferenceValuesReplaceTheWholeFilePrivately) {
    ImportServiceRig rig;
    const auto service = rig.service();
    const auto file = rig.importsRoot() / "tool" / "raycast-preferences.json";
    // The old key must be gone afterwards: a write replaces the values and does not merge them.
    writeFile(file, "{\n  \"old\" : \"gone\"\n}");

    service.writePreferenceValues({{"path", "a/b"}, {"apiKey", "k"}}, "tool");

    // Compares exact text: "apiKey" precedes "path" although it was passed second, the slash is
    // not escaped, and no newline ends the file.
    EXPECT_EQ(readFile(file), "{\n  \"apiKey\" : \"k\",\n  \"path\" : \"a/b\"\n}");
    // Preference values can include keys, so only the owner may read or write the file.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(decodedPreferenceValues(readFile(file).value_or("")),
              (RaycastPreferenceValues{{"path", "a/b"}, {"apiKey", "k"}}));
    // Unlike removal, which ignores such an id, writing throws.
    EXPECT_THROW(service.writePreferenceValues({}, "../tool"), std::invalid_argument);
}

TEST(RaycastImportedExtensionStore, PreferenceValuesTheDiskHasNoRoomForAreToldKeptAndWrittenWithTheNextChange) {
    ImportServiceRig rig;
    SmallDisk disk;
    // Set before service() is called, so that the service writes through the small disk.
    rig.settingsWriter = makeExtensionSettingsWriter(disk.writer());
    std::vector<std::string> told;
    rig.settingsWriter->setFailureHandler([&told](const std::string& reason) { told.push_back(reason); });
    const auto service = rig.service();
    const auto file = rig.importsRoot() / "tool" / "raycast-preferences.json";
    // Written while there is room, which gives the later failures an intact file to preserve.
    service.writePreferenceValues({{"apiKey", "old"}}, "tool");

    disk.fill();
    service.writePreferenceValues({{"apiKey", "new"}}, "tool");
    service.writePreferenceValues({{"apiKey", "new"}, {"unit", "km"}}, "tool");
    // Two writes failed for the same reason, but the handler hears of it once.
    EXPECT_EQ(told, std::vector<std::string>{"the disk is full"}) << "told once";
    EXPECT_EQ(readFile(file), "{\n  \"apiKey\" : \"old\"\n}") << "the file stays whole";
    const RaycastPreferenceValues set{{"apiKey", "new"}, {"unit", "km"}};
    EXPECT_EQ(service.preferenceValues("tool"), set) << "what the user set holds for now";
    EXPECT_EQ(service.storedPreferenceValues("tool"), set);

    disk.free();
    // The change starts from the held values. That is how "new", which never reached the disk,
    // gets written together with "mi".
    auto changed = service.preferenceValues("tool");
    changed["unit"] = "mi";
    service.writePreferenceValues(changed, "tool");
    EXPECT_EQ(decodedPreferenceValues(readFile(file).value_or("")),
              (RaycastPreferenceValues{{"apiKey", "new"}, {"unit", "mi"}}));
    EXPECT_EQ(rig.service().preferenceValues("tool"), (RaycastPreferenceValues{{"apiKey", "new"}, {"unit", "mi"}}))
        << "after a restart";
}
