/*
 * Damages each kept extension file in two ways and checks that its bytes survive both the reading
 * and the next save. For every pairing of file and damage, the loop clears the folder, writes the
 * damaged bytes, reads them where a reader exists, saves, and then compares the new file, the copy
 * set aside, the report to the user and the log. One service, one repository and one data writer
 * serve all rounds, so each round must start from an empty folder, an empty `told` and a fresh log
 * capture.
 */
#include "KestrovaneShared/Files/KeptFileWriter.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/StoreCommandEnablementRepository.hpp"
#include "StoreFeatureTests/Import/ImportServiceRig.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// The files an import keeps for the user, each read as the launcher reads it and
// then saved as the user's next change saves it.
struct KeptFile {
    const char* name;
    const char* fileName;
    // The undamaged text, from which a damage makes the bytes on disk.
    std::string whole;
    // Reads the file at start; false for a file only its writer reads.
    std::function<void()> read;
    std::function<void()> save;
    // The exact text after the save. It holds only the new change, since nothing can be carried
    // over from a damaged file: the settings list "other" but no longer "run".
    std::string saved;
};

// One way to spoil a file, either derived from its whole text or independent of it.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& whole)> damaged;
};

} // namespace

// A file the user kept that the launcher cannot read is never emptied in silence:
// it is moved aside with every byte, the log says why and where, the user is told
// once, and the next save writes a new file beside it.
TEST(DamagedExtensionFiles, AreSetAsideWithTheirBytesLoggedToldOnceAndKeptThroughTheNextSave) {
    ImportServiceRig rig;
    // The name of a copy carries this clock's time. Nothing advances the clock here, so the
    // expected name can be spelled out.
    const auto clock = std::make_shared<FakeClock>();
    // Must come before `rig.service()` and the repository, which are both handed the writer as it
    // is at that moment.
    rig.settingsWriter = makeExtensionSettingsWriter(diskFileWriter(), clock);
    const auto dataWriter = makeExtensionDataWriter(diskFileWriter(), clock);
    std::vector<SetAsideFile> told;
    const auto tell = [&told](const SetAsideFile& kept) { told.push_back(kept); };
    rig.settingsWriter->setSetAsideHandler(tell);
    dataWriter->setSetAsideHandler(tell);
    const auto service = rig.service();
    const auto folder = rig.importsRoot() / "tool";
    StoreCommandEnablementRepository enablement(rig.importsRoot(), rig.base.fileSystem, rig.settingsWriter);

    const std::vector<KeptFile> files = {
        {"preferences", "raycast-preferences.json", "{\n  \"apiKey\" : \"secret\",\n  \"unit\" : \"km\"\n}",
         [&] { EXPECT_EQ(service.storedPreferenceValues("tool"), std::nullopt); },
         [&] {
             service.writePreferenceValues({{"apiKey", "new"}}, "tool");
         },
         "{\n  \"apiKey\" : \"new\"\n}"},
        {"command settings", "kestrovane-command-settings.json",
         "{\n  \"disabledCommandIDs\" : [\n    \"run\"\n  ],\n  \"version\" : 1\n}",
         [&] {
             // The repository outlives the round, so it must forget "tool" for the question below
             // to go back to the file.
             enablement.forget("tool");
             EXPECT_TRUE(enablement.isCommandEnabled("tool", "run"));
         },
         [&] { enablement.setCommandEnabled(false, "tool", "other"); },
         "{\n  \"disabledCommandIDs\" : [\n    \"other\"\n  ],\n  \"version\" : 1\n}"},
        {"command subtitles", "kestrovane-command-subtitles.json", "{\n  \"run\" : \"3 left\"\n}", nullptr,
         [&] { EXPECT_TRUE(writeCommandSubtitle(*dataWriter, folder, "run", "2 left")); },
         "{\n  \"run\" : \"2 left\"\n}"},
    };
    const std::vector<Damage> damages = {
        {"cut short", [](const std::string& whole) { return whole.substr(0, whole.size() - 5); }},
        {"garbage bytes", [](const std::string&) { return std::string("\x1f\x8b\x08\x00\xff\xfe garbage\x00!", 16); }},
    };
    for (const auto& file : files) {
        for (const auto& damage : damages) {
            SCOPED_TRACE(std::string(file.name) + ", " + damage.name);
            // Also removes the copy of the round before, which has the same name and could
            // otherwise satisfy the checks.
            fs::remove_all(folder);
            const auto path = folder / file.fileName;
            const auto keptAs = folder / (std::string(file.fileName) + ".unreadable-20260101T000000Z");
            const auto contents = damage.damaged(file.whole);
            writeFile(path, contents);
            told.clear();
            const LogCapture log;

            // The subtitles have no reader, so there the save itself must set the file aside.
            if (file.read) {
                file.read();
                EXPECT_EQ(readFile(keptAs), contents) << "set aside as it is read";
                EXPECT_EQ(told.size(), 1U) << "told as it is read";
            }
            file.save();
            EXPECT_EQ(readFile(path), file.saved);
            EXPECT_EQ(readFile(keptAs), contents) << "kept through the next save";
            ASSERT_EQ(told.size(), 1U) << "told once";
            EXPECT_EQ(told[0].original, path);
            EXPECT_EQ(told[0].keptAs, keptAs);
            const auto lines = log.lines("Store");
            ASSERT_EQ(lines.size(), 1U);
            EXPECT_EQ(lines[0].level, LogLevel::error);
            EXPECT_TRUE(lines[0].message.starts_with("Could not read the extension "));
            // The reason comes from the user's report, so the log and the report must agree on it.
            EXPECT_NE(lines[0].message.find(path.string() + ": " + told[0].why + "; the damaged file was kept as " +
                                            keptAs.string()),
                      std::string::npos)
                << lines[0].message;
        }
    }
}
