/*
 * Exercises the per-import settings file that records which commands are switched off, using real
 * files in a temporary folder and a disk that can be made full. The repository keeps what it has
 * read in memory until the import is forgotten, while a change starts from the file, so the tests
 * alternate direct file edits, repository calls and forget to tell the two apart. Damaged files,
 * files of another version, bad import IDs and failed writes each have their own expected outcome.
 */
#include "StoreFeature/StoreCommandEnablementRepository.hpp"
#include "StoreFeature/StoreErrors.hpp"
#include "Support/SmallDisk.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// Member order matters: the paths, the writer and the repository are each initialised from members
// declared above them. The imports folder is not created here, so the first write has to make it.
struct EnablementFixture : ::testing::Test {
    TemporaryDirectory folder;
    fs::path importsRoot = folder.path() / "raycast-imports";
    fs::path file = importsRoot / "tools" / StoreCommandEnablementRepository::fileName;
    SmallDisk disk;
    // Shared with the repository, so handlers that a test sets on it hear about the repository's
    // writes and set-aside files.
    std::shared_ptr<KeptFileWriter> writer = makeExtensionSettingsWriter(disk.writer());
    StoreCommandEnablementRepository repository{importsRoot, std::make_shared<DiskStoreFileSystem>(), writer};

    // Gives the exact bytes expected on disk, spacing included. Names are written in the order
    // given, so callers must pass them sorted.
    static std::string stored(std::initializer_list<const char*> names) {
        std::string text = "{\n  \"disabledCommandIDs\" : [";
        // The first name opens on a new line without a comma, and later ones put the comma first.
        // For a and b the list becomes [, "a", comma, "b" on separate lines; with no names it
        // closes at once as [].
        const char* separator = "\n    \"";
        for (const auto* name : names) {
            text += separator + std::string(name) + "\"";
            separator = ",\n    \"";
        }
        return text + (names.size() ? "\n  ]" : "]") + ",\n  \"version\" : 1\n}";
    }
};

} // namespace

TEST_F(EnablementFixture, WritesTheSortedDisabledNamesOnEveryCall) {
    EXPECT_TRUE(repository.isCommandEnabled("tools", "b"));
    repository.setCommandEnabled(false, "tools", "b");
    EXPECT_EQ(readFile(file), stored({"b"}));
    repository.setCommandEnabled(false, "tools", "a");
    EXPECT_EQ(readFile(file), stored({"a", "b"}));
    EXPECT_FALSE(repository.isCommandEnabled("tools", "a"));
    repository.setCommandEnabled(true, "tools", "a");
    repository.setCommandEnabled(true, "tools", "b");
    EXPECT_EQ(readFile(file), stored({}));
    EXPECT_TRUE(repository.isCommandEnabled("tools", "b"));

    // Nothing is switched off at this point, so the call changes no state, and the file can come
    // back only if it is written regardless.
    fs::remove(file);
    repository.setCommandEnabled(true, "tools", "a");
    EXPECT_EQ(readFile(file), stored({})) << "enabling an enabled command still writes";

    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The file may be read and written by its owner alone, and its folder opened by the owner
    // alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// Although the file lists "a", its version is not understood, so the list is ignored for reading.
// A change must throw instead of overwriting, since that would destroy settings this code cannot
// interpret.
TEST_F(EnablementFixture, AFileOfAnotherVersionReadsAsEnabledAndStaysByteForByte) {
    const std::string contents = R"({"disabledCommandIDs":["a"],"version":2})";
    writeFile(file, contents);
    EXPECT_TRUE(repository.isCommandEnabled("tools", "a"));
    try {
        repository.setCommandEnabled(false, "tools", "a");
        ADD_FAILURE() << "written";
    } catch (const StoreCommandSettingsError& error) {
        EXPECT_EQ(error.kind(), StoreCommandSettingsError::Kind::unsupported);
        EXPECT_EQ(error.what(),
                  "Command settings version 2 at " + file.string() + " is not supported and was not modified.");
    }
    EXPECT_EQ(readFile(file), contents);
}

// What the user switched off is lost with a damaged file, but the file is kept and
// the commands can be switched off again.
TEST_F(EnablementFixture, ADamagedFileIsSetAsideWithItsBytesAndTheNextChangeStartsAfresh) {
    const struct {
        const char* name;
        std::string contents;
        std::string why;
    } cases[] = {
        {"not JSON", "{disabled", "it is not valid JSON"},
        {"no list", R"({"version":1})", "it does not hold a version and the disabled commands"},
        {"version as text", R"({"disabledCommandIDs":["a"],"version":"1"})",
         "it does not hold a version and the disabled commands"},
        {"a name that is no text", R"({"disabledCommandIDs":[1],"version":1})",
         "it does not hold a version and the disabled commands"},
    };
    // Collects the notices about set-aside files; each names the original path, the reason and
    // where the bytes were kept.
    std::vector<SetAsideFile> told;
    writer->setSetAsideHandler([&told](const SetAsideFile& kept) { told.push_back(kept); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file.parent_path());
        writeFile(file, c.contents);
        // Without this the repository would answer from what it remembers of the previous case and
        // not look at the new damaged file.
        repository.forget("tools");
        told.clear();
        EXPECT_TRUE(repository.isCommandEnabled("tools", "a"));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].original, file);
        EXPECT_EQ(told[0].why, c.why);
        EXPECT_EQ(readFile(told[0].keptAs), c.contents);

        repository.setCommandEnabled(false, "tools", "b");
        EXPECT_EQ(readFile(file), stored({"b"}));
        EXPECT_EQ(readFile(told[0].keptAs), c.contents);
        // The change wrote a good file in place of the damaged one, so there is nothing more to
        // set aside or report.
        EXPECT_EQ(told.size(), 1u);
    }
}

// Reading and changing treat memory differently: a read may return an old answer after the file
// was replaced, but a change must not write old state back.
TEST_F(EnablementFixture, ReadsKeepWhatTheyReadUntilTheImportIsForgotten) {
    repository.setCommandEnabled(false, "tools", "a");
    writeFile(file, stored({})); // the import was replaced
    EXPECT_FALSE(repository.isCommandEnabled("tools", "a"));
    repository.forget("tools");
    EXPECT_TRUE(repository.isCommandEnabled("tools", "a"));

    // The repository last read an empty list. Had the change built on that, the file would hold
    // only "d" and the "c" put there directly would be lost.
    writeFile(file, stored({"c"}));
    repository.setCommandEnabled(false, "tools", "d");
    EXPECT_EQ(readFile(file), stored({"c", "d"})) << "writes read the file afresh";
}

// Reading falls back to enabled, while changing throws. "tools/../other" is refused too, although
// it would resolve to a folder inside the imports root.
TEST_F(EnablementFixture, IdsThatNameNoImportFolderAreNotFound) {
    for (const char* importID : {"", "..", "../outside", "tools/../other", "a b"}) {
        EXPECT_TRUE(repository.isCommandEnabled(importID, "a")) << importID;
        EXPECT_THROW(repository.setCommandEnabled(false, importID, "a"), StoreImportNotFoundError) << importID;
    }
    // This is where "../outside" would have led. The next check shows that refused IDs do not even
    // create the imports root.
    EXPECT_FALSE(fs::exists(folder.path() / "outside"));
    EXPECT_FALSE(fs::exists(importsRoot));
}

// While writes fail, the changes live in memory and count as the current state. The failure is
// reported for the first of the two failed changes and not repeated for the second.
TEST_F(EnablementFixture, AChangeTheDiskHasNoRoomForIsToldKeptAndWrittenWithTheNextChange) {
    std::vector<std::string> told;
    writer->setFailureHandler([&told](const std::string& reason) { told.push_back(reason); });
    repository.setCommandEnabled(false, "tools", "a");

    disk.fill();
    repository.setCommandEnabled(false, "tools", "b");
    repository.setCommandEnabled(false, "tools", "c");
    EXPECT_EQ(told, std::vector<std::string>{"the disk is full"}) << "told once";
    EXPECT_EQ(readFile(file), stored({"a"})) << "the file stays whole";
    for (const auto* name : {"a", "b", "c"}) {
        EXPECT_FALSE(repository.isCommandEnabled("tools", name)) << name << " stays off for now";
    }

    disk.free();
    // The file still lists only "a". Starting from it would give an empty list, so the expected b
    // and c show that unwritten changes take precedence over the file.
    repository.setCommandEnabled(true, "tools", "a");
    EXPECT_EQ(readFile(file), stored({"b", "c"})) << "the next change writes what could not be";
    EXPECT_EQ(told.size(), 1u);
    // Dropping the memory forces a read from disk, which proves that "b" really reached the file.
    repository.forget("tools");
    EXPECT_FALSE(repository.isCommandEnabled("tools", "b"));
}
