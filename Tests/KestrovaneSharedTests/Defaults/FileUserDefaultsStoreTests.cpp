/*
 * Checks the defaults file from the outside: its exact text, its permissions, the names beside it,
 * and what a second store reads back. The fixture gives each test its own folder and a fake clock,
 * whose wall time names the files that are set aside. A store loads the file when it is built and
 * writes on flush or destruction, so tests close one store or flush it before they read the
 * result. Files that cannot be read are moved aside and kept, and the path rules and the atomic
 * write are tested at the end.
 */
#include "KestrovaneShared/Defaults/FileUserDefaultsStore.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"

#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

using namespace kestrovane;
namespace fs = std::filesystem;
using kestrovane::test::ScopedEnvironment;
using kestrovane::test::writeFile;

namespace {

// Read in binary, so the bytes are compared as they are on disk. A missing file gives an empty
// string.
std::string contentsOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

unsigned modeOf(const fs::path& path) {
    // The keyword struct is needed because a function has the same name. The braces zero the
    // result, so a failed call does not yield random bits.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Keeps the permission bits with setuid, setgid and sticky, and drops the file type.
    return info.st_mode & 07777;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

class FileUserDefaultsStoreTests : public ::testing::Test {
protected:
    void SetUp() override {
        // A silent sink keeps expected error messages out of the test output. TearDown clears it
        // again, because the sink is shared by the whole process.
        Logger::setSink([](LogLevel, std::string_view, std::string_view) {});
    }
    void TearDown() override { Logger::setSink({}); }

    kestrovane::test::TemporaryDirectory temporary;
    fs::path folder = temporary.path() / "config" / "kestrovane";
    fs::path file = folder / "defaults.json";
    FakeClock clock;
};

} // namespace

TEST_F(FileUserDefaultsStoreTests, WritesEveryKindToAPrivateFileAndReadsItBack) {
    {
        FileUserDefaultsStore store(file, clock);
        store.setBool("ClipboardHistoryShortcutEnabled", true);
        store.setInteger("ClipboardHistoryShortcutKeyCode", 9);
        // A whole number stored as a double. It must be written as 16.0, not 16, to keep its kind
        // when read back.
        store.setDouble("ratio", 16.0);
        store.setString("fileSearch.searchScopes", "~\n/srv/shared");
        store.setStringList("ids", {"a", "b"});
        // JSON has no type for bytes, so they are stored as base64 under a marker key: DE AD
        // becomes "3q0=".
        store.setData("blob", {0xDE, 0xAD});
        // Raw JSON gets a marker of its own, which tells it apart from the object used for data.
        store.setJson("nested", {{"x", nullptr}});
        store.flush();
        // Compares the whole text, so spacing and the sorting of keys count as part of the format.
        // The keys come out in order although they were set in another.
        EXPECT_EQ(contentsOf(file), R"({
  "ClipboardHistoryShortcutEnabled" : true,
  "ClipboardHistoryShortcutKeyCode" : 9,
  "blob" : {
    "$data" : "3q0="
  },
  "fileSearch.searchScopes" : "~\n/srv/shared",
  "ids" : [
    "a",
    "b"
  ],
  "nested" : {
    "$json" : {
      "x" : null
    }
  },
  "ratio" : 16.0
}
)");
        // Only the owner may read or write the file, and the same holds for both folders the store
        // had to create.
        EXPECT_EQ(modeOf(file), 0600U);
        EXPECT_EQ(modeOf(folder), 0700U);
        EXPECT_EQ(modeOf(folder.parent_path()), 0700U);
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"defaults.json"}); // no temporary file left
        // No flush follows, so only the destructor can write this removal.
        store.remove("ids");
    } // destruction writes the pending removal

    const FileUserDefaultsStore reopened(file, clock);
    EXPECT_EQ(reopened.boolValue("ClipboardHistoryShortcutEnabled"), true);
    EXPECT_EQ(reopened.integerValue("ClipboardHistoryShortcutKeyCode"), 9);
    EXPECT_EQ(reopened.doubleValue("ratio"), 16.0);
    // A stored double is not handed out as an integer, even when it has no fraction.
    EXPECT_EQ(reopened.integerValue("ratio"), std::nullopt);
    EXPECT_EQ(reopened.stringValue("fileSearch.searchScopes"), "~\n/srv/shared");
    EXPECT_EQ(reopened.dataValue("blob"), (std::vector<std::uint8_t>{0xDE, 0xAD}));
    EXPECT_EQ(reopened.jsonValue("nested"), (nlohmann::json{{"x", nullptr}}));
    EXPECT_FALSE(reopened.contains("ids"));
}

TEST_F(FileUserDefaultsStoreTests, UnreadableFileIsMovedAsideNeverOverwritten) {
    struct Case {
        const char* name;
        std::string contents;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"a\" : tru"},
        {"not an object", "[1, 2]"},
        {"invalid UTF-8", "{\"a\" : \"\xff\"}"},
    };
    for (const auto& item : cases) {
        // Removes what the case before it left, so that each one begins with a single damaged
        // file.
        fs::remove_all(folder);
        writeFile(file, item.contents);
        // Midnight of 4 March 2026 plus five hours gives the suffix 20260304T050000Z expected
        // below.
        clock.setWallTime(WallTime(std::chrono::sys_days(std::chrono::year(2026) / 3 / 4)) + std::chrono::hours(5));
        {
            FileUserDefaultsStore store(file, clock);
            EXPECT_FALSE(store.contains("a")) << item.name;
            // This change forces a save under the original name. Had the damaged file not been
            // moved first, the save would replace it.
            store.setBool("fresh", true);
            store.flush();
        }
        const auto setAside = folder / "defaults.json.unreadable-20260304T050000Z";
        // The contents must match byte for byte, so that what was damaged can still be recovered
        // by hand.
        EXPECT_EQ(contentsOf(setAside), item.contents) << item.name;
        EXPECT_EQ(FileUserDefaultsStore(file, clock).boolValue("fresh"), true) << item.name;
    }
}

TEST_F(FileUserDefaultsStoreTests, ADamagedFileIsLoggedAndToldOnceWithWhereItWasKept) {
    const std::string whole = "{\n  \"OnboardingCompleted\" : true,\n  \"ratio\" : 16.0\n}\n";
    struct Case {
        const char* name;
        std::string contents;
    };
    // The first case ends in the middle of the text. The second passes its length of 15, because
    // the bytes include a zero at which a plain string constructor would stop. Its literal is
    // split so that the E is not read as part of the hex escape.
    const std::vector<Case> cases = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"garbage bytes", std::string("\x7f"
                                      "ELF\x02\x01\x00\x93garbage",
                                      15)},
    };
    // The fixture's clock is not changed in this test, so its starting time gives the suffix.
    const auto keptAs = folder / "defaults.json.unreadable-20260101T000000Z";
    for (const auto& item : cases) {
        fs::remove_all(folder);
        writeFile(file, item.contents);
        // Built anew for each case, so the log holds the lines of this store only.
        const kestrovane::test::LogCapture log;
        std::vector<SetAsideFile> told;
        {
            FileUserDefaultsStore store(file, clock);
            store.setSetAsideHandler([&told](const SetAsideFile& kept) { told.push_back(kept); });
            // The handler is set a second time on purpose. The file was set aside while the store
            // was built, so the first handler is told late, and the second must not be told again.
            store.setSetAsideHandler([&told](const SetAsideFile& kept) { told.push_back(kept); });
            store.setBool("fresh", true);
            store.flush();
        }
        // One entry in all, with the original path, the new path and the reason.
        EXPECT_EQ(told, (std::vector<SetAsideFile>{{file, keptAs, "it does not hold a JSON object"}})) << item.name;
        EXPECT_EQ(log.lines("defaults"),
                  (std::vector<kestrovane::test::LoggedLine>{
                      {LogLevel::error, "defaults",
                       "Could not read the preferences from " + file.string() +
                           ": it does not hold a JSON object; the damaged file was kept as " + keptAs.string()}}))
            << item.name;
        EXPECT_EQ(contentsOf(keptAs), item.contents) << item.name << ": not replaced by the next save";
        EXPECT_EQ(FileUserDefaultsStore(file, clock).boolValue("fresh"), true) << item.name;
    }
}

TEST_F(FileUserDefaultsStoreTests, AFifoOrFolderInPlaceOfTheFileIsMovedAsideWithoutWaiting) {
    struct Case {
        const char* name;
        std::function<void()> place;
        fs::file_type type;
    };
    // Opening a FIFO for reading normally blocks until a writer appears. A store that did so would
    // hang here, since there is no writer.
    const std::vector<Case> cases = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"folder", [&] { fs::create_directory(file); }, fs::file_type::directory},
    };
    for (const auto& item : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        item.place();
        {
            FileUserDefaultsStore store(file, clock);
            EXPECT_FALSE(store.contains("a")) << item.name;
            store.setBool("fresh", true);
            store.flush();
        }
        // The type shows that the object itself was moved, and not replaced by a regular file with
        // its contents.
        EXPECT_EQ(fs::status(folder / "defaults.json.unreadable-20260101T000000Z").type(), item.type) << item.name;
        EXPECT_EQ(FileUserDefaultsStore(file, clock).boolValue("fresh"), true) << item.name;
    }
}

TEST_F(FileUserDefaultsStoreTests, SecondUnreadableFileInTheSameSecondGetsItsOwnName) {
    writeFile(file, "first");
    { FileUserDefaultsStore store(file, clock); }
    // The first store had no changes and wrote nothing, so the name is free for a second damaged
    // file. The clock has not moved, so both would get the same suffix.
    writeFile(file, "second");
    { FileUserDefaultsStore store(file, clock); }
    // The later file gets "-1" added and the earlier one keeps its name. Without that a rename
    // would replace the first file.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"defaults.json.unreadable-20260101T000000Z",
                                                         "defaults.json.unreadable-20260101T000000Z-1"}));
    EXPECT_EQ(contentsOf(folder / "defaults.json.unreadable-20260101T000000Z"), "first");
    EXPECT_EQ(contentsOf(folder / "defaults.json.unreadable-20260101T000000Z-1"), "second");
}

TEST_F(FileUserDefaultsStoreTests, MissingFileIsAnEmptyStoreAndNothingIsWrittenUntilAChange) {
    {
        FileUserDefaultsStore store(file, clock);
        EXPECT_FALSE(store.contains("anything"));
        // With no change pending, flush has nothing to write and must not create an empty file.
        store.flush();
    }
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(FileUserDefaultsStoreTests, DefaultPathFollowsXdgConfigHome) {
    ScopedEnvironment configHome("XDG_CONFIG_HOME", "/tmp/xdg-config");
    EXPECT_EQ(FileUserDefaultsStore::defaultPath(), fs::path("/tmp/xdg-config/kestrovane/defaults.json"));
    // A relative value has to be ignored, as the XDG rules ask, and the path falls back to .config
    // in the home folder. The scoped variable above is still alive, so it also covers this change.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(FileUserDefaultsStore::defaultPath(), fs::path(home) / ".config/kestrovane/defaults.json");
}

TEST_F(FileUserDefaultsStoreTests, AtomicWriteReplacesContentsAndReportsFailures) {
    const auto target = temporary.path() / "a" / "b" / "state.json";
    // Neither parent folder exists yet, so the write has to create both.
    writeFileAtomically(target, "one");
    writeFileAtomically(target, "two");
    EXPECT_EQ(contentsOf(target), "two");
    EXPECT_EQ(modeOf(target), 0600U);
    // The temporary file used for the replacement must be gone after both writes.
    EXPECT_EQ(namesIn(target.parent_path()), std::vector<std::string>{"state.json"});
    // A regular file stands where a folder is needed, so the target can be neither created nor
    // opened, and the error must reach the caller.
    writeFile(temporary.path() / "plain", "x");
    EXPECT_THROW(writeFileAtomically(temporary.path() / "plain" / "state.json", "y"), std::system_error);
}
