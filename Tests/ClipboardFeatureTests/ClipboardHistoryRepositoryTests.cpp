/*
 * Tests the storage side of the clipboard history against real files: writing the list within a
 * window, removing images and previews, setting damaged files aside, riding out a full disk,
 * dropping expired entries and merging the first load with earlier activity. Requests carry a
 * whole list and a revision, and the repository drops a list older than the one it last took. Work
 * is queued, so a test settles it before looking at the disk and advances main to move the write
 * window. The persistence coordinator's tests put that coordinator in front of the same
 * repository.
 */
#include "ClipboardFeature/ClipboardHistoryFile.hpp"
#include "ClipboardFeature/ClipboardHistoryPersistenceCoordinator.hpp"
#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "ClipboardFeature/ClipboardHistoryRetentionCoordinator.hpp"
#include "KestrovaneShared/Json/JsonDates.hpp"
#include "Support/Clipboard/ClipboardHistoryStorage.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/SmallDisk.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace support = kestrovane::test;

namespace {

ClipboardHistoryEntry entry(std::string id, std::string text, std::optional<std::string> image = std::nullopt) {
    // The copy time is fixed, so two calls with the same arguments compare equal and encode to the
    // same bytes. The id is copied and the other strings are moved.
    return {.id = id, .text = std::move(text), .copiedAt = referenceDate + 1000s, .imageFilename = std::move(image)};
}

std::string encoded(const std::vector<ClipboardHistoryEntry>& entries) {
    return *ClipboardHistoryFile::encoded(entries);
}

class ClipboardHistoryRepositoryTests : public ::testing::Test, protected support::ClipboardHistoryStorage {
protected:
    std::vector<ClipboardHistoryEntry> load() {
        // The sentinel stays in the result if the callback does not run, so a lost answer cannot
        // pass for an empty history.
        std::vector<ClipboardHistoryEntry> loaded{entry("sentinel", "x")};
        repository.loadEntries([&](auto entries) { loaded = std::move(entries); });
        settle();
        return loaded;
    }

    ClipboardHistoryPersistenceSnapshot snapshot(std::vector<ClipboardHistoryEntry> entries, std::int64_t revision,
                                                 std::set<std::string> keeping = {}) {
        // One number fills both revision fields, so in these tests the list and the set of kept
        // previews age together.
        return {std::move(entries), revision, revision, std::move(keeping)};
    }

    void persistNow(std::vector<ClipboardHistoryEntry> entries, std::int64_t revision,
                    std::set<std::string> deletions = {}) {
        // Bypasses the write window, so the file can be checked as soon as this returns. The
        // revision must still rise from call to call, or the list is dropped as stale.
        repository.persistNow(snapshot(std::move(entries), revision), std::move(deletions), [] {});
        settle();
    }
};

} // namespace

// The write comes 120 ms after the first request: 50 + 69 = 119 ms leaves no file, and 1 ms more
// brings it.
TEST_F(ClipboardHistoryRepositoryTests, CoalescesRequestsIntoOneWriteAtTheEndOfTheWindow) {
    repository.schedulePersist(snapshot({entry("1", "first")}, 1), {});
    settle();
    main.advance(50ms);
    repository.schedulePersist(snapshot({entry("2", "second")}, 2), {});
    settle();
    main.advance(69ms);
    settle();
    EXPECT_FALSE(fs::exists(locations.historyFile()));

    main.advance(1ms);
    settle();
    // A snapshot is a complete list, so the later one replaces the earlier instead of being added
    // to it.
    EXPECT_EQ(support::readFile(locations.historyFile()), encoded({entry("2", "second")}));
    // Copied text can be private, so the file is open to its owner alone, and so is the folder
    // around it.
    EXPECT_EQ(fs::status(locations.historyFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(locations.rootDirectory).permissions(), fs::perms::owner_all);
}

TEST_F(ClipboardHistoryRepositoryTests, WindowStillOpenWhenTheRepositoryGoesWritesNothing) {
    {
        // This repository dies with the block while main lives on, so the time advanced below
        // would run a write left behind in main.
        ClipboardHistoryRepository leaving{locations, pool, main, clock};
        leaving.schedulePersist(snapshot({entry("1", "first")}, 1), {});
        settle();
    }
    main.advance(ClipboardHistoryRepository::writeWindow);
    settle();
    EXPECT_FALSE(fs::exists(locations.historyFile()));
}

TEST_F(ClipboardHistoryRepositoryTests, StaleRevisionWritesNothingButItsImagesGoAfterTheNextWrite) {
    support::writeFile(locations.imagesFolder() / "A.png", "png");
    persistNow({entry("6", "six")}, 6);
    // Revision 5 is older than the 6 already on disk, so its list is dropped, but the deletion it
    // brings is still owed.
    repository.schedulePersist(snapshot({entry("5", "five")}, 5), {"A.png"});
    settle();
    main.advance(200ms);
    settle();
    EXPECT_EQ(support::readFile(locations.historyFile()), encoded({entry("6", "six")}));
    // The image waits for the next write, so that it is not removed on the strength of a list that
    // was never saved.
    EXPECT_TRUE(fs::exists(locations.imagesFolder() / "A.png"));

    persistNow({entry("7", "seven")}, 7);
    EXPECT_EQ(support::readFile(locations.historyFile()), encoded({entry("7", "seven")}));
    EXPECT_FALSE(fs::exists(locations.imagesFolder() / "A.png"));
}

TEST_F(ClipboardHistoryRepositoryTests, EqualListIsNotRewrittenButDeletionsAndSweepStillRun) {
    // Gives the repository a last written list to compare with. It compares with what it remembers
    // and not with the file, which is why removing the file goes unnoticed.
    persistNow({entry("1", "one")}, 1);
    fs::remove(locations.historyFile()); // a rewrite would bring it back
    support::writeFile(locations.imagesFolder() / "old.png", "png");
    support::writeFile(locations.remotePreviewsFolder() / "kept.png", "png");
    support::writeFile(locations.remotePreviewsFolder() / ".hidden", "x");
    support::writeFile(locations.remotePreviewsFolder() / "unused.png", "png");

    // Revision 2 is new enough but its list equals the last one, so just the write is skipped. The
    // deletion of old.png goes ahead, and the sweep removes the previews not named in the kept
    // set, hidden files included.
    repository.persistNow({{entry("1", "one")}, 2, 2, {"kept.png"}}, {"old.png"}, [] {});
    settle();
    EXPECT_FALSE(fs::exists(locations.historyFile()));
    EXPECT_FALSE(fs::exists(locations.imagesFolder() / "old.png"));
    EXPECT_TRUE(fs::exists(locations.remotePreviewsFolder() / "kept.png"));
    EXPECT_FALSE(fs::exists(locations.remotePreviewsFolder() / ".hidden"));
    EXPECT_FALSE(fs::exists(locations.remotePreviewsFolder() / "unused.png"));

    // Stale preview revisions change nothing.
    repository.sweepRemoteImagePreviews({}, 1);
    // The snapshot above carried preview revision 2. If a late request with revision 1 were
    // obeyed, it would remove a preview that a newer list still uses.
    repository.clearRemoteImagePreviews(1);
    settle();
    EXPECT_TRUE(fs::exists(locations.remotePreviewsFolder() / "kept.png"));
    // Revision 3 is newer, so this clear goes through and takes the folder itself along with its
    // contents.
    repository.clearRemoteImagePreviews(3);
    settle();
    EXPECT_FALSE(fs::exists(locations.remotePreviewsFolder()));
}

TEST_F(ClipboardHistoryRepositoryTests, ImmediateWriteClosesTheOpenWindow) {
    repository.schedulePersist(snapshot({entry("1", "one")}, 1), {});
    settle();
    persistNow({entry("2", "two")}, 2);
    // With the file gone, a write from the window opened by revision 1 would show up as a new
    // file.
    fs::remove(locations.historyFile());
    main.advance(200ms);
    settle();
    EXPECT_FALSE(fs::exists(locations.historyFile()));
}

TEST_F(ClipboardHistoryRepositoryTests, StoreAndRemoveRefuseNamesThatAreNotBare) {
    // The last name is built with its length, since a plain literal would end at the NUL and
    // become the valid name "a".
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "a/b", "../escape.png", std::string("a\0b", 3)}) {
        std::optional<bool> stored;
        repository.writeImage({1, 2}, name, [&](bool ok) { stored = ok; });
        settle();
        // A refusal still has to reach the callback: false is expected, not an optional left
        // empty.
        EXPECT_EQ(stored, false) << name;
    }
    // The name is checked before anything touches the disk, so not even the images folder is
    // created.
    EXPECT_FALSE(fs::exists(locations.imagesFolder()));
    EXPECT_FALSE(fs::exists(locations.rootDirectory / "escape.png"));

    support::writeFile(locations.rootDirectory / "keep.png", "png");
    std::optional<bool> stored;
    repository.writeImage({1, 2}, "A.png", [&](bool ok) { stored = ok; });
    // Taken from the images folder, ../keep.png would name the file just written in the root
    // folder. Refused names are passed over, and the same call with a bare name does delete, as
    // shown below.
    repository.deleteImages({"../keep.png", ".."});
    settle();
    EXPECT_EQ(stored, true);
    EXPECT_TRUE(fs::exists(locations.imagesFolder() / "A.png"));
    EXPECT_TRUE(fs::exists(locations.rootDirectory / "keep.png"));
    repository.deleteImages({"A.png"});
    settle();
    EXPECT_FALSE(fs::exists(locations.imagesFolder() / "A.png"));
}

TEST_F(ClipboardHistoryRepositoryTests, LoadsTheStoredListAndReadsADamagedFileAsEmpty) {
    // A missing file is an empty history and not a failure.
    EXPECT_TRUE(load().empty());
    support::writeFile(locations.historyFile(), encoded({entry("1", "one")}));
    EXPECT_EQ(load(), (std::vector{entry("1", "one")}));
}

// A history that cannot be read is set aside as the launcher starts, so the user
// hears of it then and the next save cannot replace it.
TEST_F(ClipboardHistoryRepositoryTests, ADamagedFileIsSetAsideWhenReadLoggedToldOnceAndKeptThroughTheNextSave) {
    // Cutting 7 bytes from the end of this list leaves its JSON unclosed.
    const auto whole = encoded({entry("1", "one"), entry("2", "two")});
    struct Case {
        const char* name;
        std::string contents;
        std::string why;
    };
    // The first two are not JSON at all, while the third parses but holds a kind the decoder does
    // not know, so it carries a different reason. The binary contents are given with their length,
    // 16, because they contain NUL bytes.
    const std::vector<Case> cases = {
        {"cut short", whole.substr(0, whole.size() - 7), "it is not valid JSON"},
        {"garbage bytes", std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR", 16), "it is not valid JSON"},
        {"an entry of an unknown kind", R"([{"id":"1","text":"one","copiedAt":1,"kind":"url"}])",
         "it holds entries this version cannot read"},
    };
    const auto keptAs = locations.rootDirectory / "clipboard-history.json.unreadable-20260101T000000Z";
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The clock stands still in this test, so the cases share one name for the kept file, and
        // the previous case's copy has to go first.
        fs::remove_all(locations.rootDirectory);
        support::writeFile(locations.historyFile(), item.contents);
        const support::LogCapture log;
        std::vector<SetAsideFile> told;
        // A repository of its own for the case starts with nothing loaded and nothing told, and
        // reports to this case's list.
        ClipboardHistoryRepository reading{
            locations, pool, main, clock, {.onSetAside = [&told](const SetAsideFile& kept) { told.push_back(kept); }}};
        std::optional<std::vector<ClipboardHistoryEntry>> loaded;
        reading.loadEntries([&loaded](auto entries) { loaded = std::move(entries); });
        settle();

        // The load still answers, with an empty list, so the caller can carry on after a damaged
        // file.
        EXPECT_EQ(loaded, std::vector<ClipboardHistoryEntry>{});
        EXPECT_EQ(support::readFile(keptAs), item.contents) << "set aside as it is read";
        EXPECT_FALSE(fs::exists(locations.historyFile()));
        EXPECT_EQ(told, (std::vector<SetAsideFile>{{locations.historyFile(), keptAs, item.why}}));
        EXPECT_EQ(log.lines("clipboard"),
                  (std::vector<support::LoggedLine>{{LogLevel::error, "clipboard",
                                                     "Could not read the clipboard history from " +
                                                         locations.historyFile().string() + ": " + item.why +
                                                         "; the damaged file was kept as " + keptAs.string()}}));

        // The damaged file was moved and not copied, so this save starts a new file. The load
        // after it finds good contents and has nothing to tell.
        reading.persistNow(snapshot({entry("3", "three")}, 1), {}, [] {});
        reading.loadEntries([](auto) {});
        settle();
        EXPECT_EQ(support::readFile(locations.historyFile()), encoded({entry("3", "three")}));
        EXPECT_EQ(support::readFile(keptAs), item.contents) << "kept through the next save";
        EXPECT_EQ(told.size(), 1U) << "told once";
    }
}

TEST_F(ClipboardHistoryRepositoryTests, AFullDiskIsToldOnceKeepsTheFileWholeAndTheNextRequestWritesAll) {
    const support::LogCapture log;
    support::SmallDisk disk;
    std::vector<std::string> told;
    ClipboardHistoryRepository onSmallDisk{
        locations, pool, main, clock, {.write = disk.writer(), .onFailure = [&](const std::string& reason) {
                                           told.push_back(reason);
                                       }}};
    // Callers must pass rising revisions, or a write would be dropped as stale and not reach the
    // disk at all.
    const auto persist = [&](std::vector<ClipboardHistoryEntry> entries, std::int64_t revision) {
        onSmallDisk.persistNow(snapshot(std::move(entries), revision), {}, [] {});
        settle();
    };
    persist({entry("1", "one")}, 1);

    disk.fill();
    persist({entry("2", "two"), entry("1", "one")}, 2);
    // A second failure in a row, to show that it is logged but not told again. Its list is saved
    // once more after space returns.
    persist({entry("3", "three"), entry("2", "two"), entry("1", "one")}, 3);
    std::optional<bool> imageStored;
    onSmallDisk.writeImage({1, 2}, "A.png", [&](bool stored) { imageStored = stored; });
    settle();
    EXPECT_EQ(imageStored, false);
    EXPECT_FALSE(fs::exists(locations.imagesFolder() / "A.png"));
    EXPECT_EQ(support::readFile(locations.historyFile()), encoded({entry("1", "one")})) << "the old file stays whole";
    EXPECT_EQ(told, std::vector<std::string>{"the disk is full"}) << "told once";
    const auto logged = log.lines("clipboard");
    // Two failed lists and one failed image make three log lines against a single call of
    // onFailure.
    ASSERT_EQ(logged.size(), 3U) << "each failed write is logged";
    EXPECT_EQ(logged[0].level, LogLevel::error);
    EXPECT_TRUE(logged[0].message.starts_with("Could not save the clipboard history: Could not write "))
        << logged[0].message;
    EXPECT_TRUE(logged[0].message.ends_with("No space left on device")) << logged[0].message;

    disk.free();
    // Equal to the list that failed as revision 3. It is written all the same, so a failed write
    // must not be remembered as the last written list, or it would be skipped as unchanged.
    persist({entry("3", "three"), entry("2", "two"), entry("1", "one")}, 4);
    EXPECT_EQ(support::readFile(locations.historyFile()),
              encoded({entry("3", "three"), entry("2", "two"), entry("1", "one")}));

    disk.fill();
    // The successful save in between ended the run of failures, so the same reason counts as news.
    persist({entry("4", "four")}, 5);
    EXPECT_EQ(told, (std::vector<std::string>{"the disk is full", "the disk is full"}))
        << "a failure after a save that worked is told again";
}

TEST(ClipboardHistoryRetentionCoordinatorTests, RemovesEntriesOlderThanTheRetention) {
    // UTC has no clock changes, so a retention of one day is exactly 24 hours and falls between
    // the ages of 23 and 25 hours used here.
    support::ScopedEnvironment zone("TZ", "UTC");
    FakeClock clock;
    const auto now = clock.wallNow();
    auto retention = ClipboardHistoryRetention::forever;
    // The retention is asked for through a callback, so changing the variable below takes effect
    // without a new coordinator.
    ClipboardHistoryRetentionCoordinator coordinator(clock, [&] { return retention; });
    auto old = entry("old", "a");
    old.copiedAt = now - 25h;
    auto recent = entry("recent", "b");
    recent.copiedAt = now - 23h;
    std::vector entries{recent, old};

    EXPECT_TRUE(coordinator.removeExpiredEntries(entries).empty());
    EXPECT_EQ(entries.size(), 2U);
    retention = ClipboardHistoryRetention::day;
    // Expired entries are taken out of the caller's vector in place and handed back, so the caller
    // still knows what was dropped.
    EXPECT_EQ(coordinator.removeExpiredEntries(entries), std::vector{old});
    EXPECT_EQ(entries, std::vector{recent});
}

namespace {

class ClipboardHistoryPersistenceCoordinatorTests : public ClipboardHistoryRepositoryTests {
protected:
    ClipboardHistoryPersistenceCoordinator coordinator{repository};
};

} // namespace

TEST_F(ClipboardHistoryPersistenceCoordinatorTests, MergesTheInitialLoadWithWhatHappenedBefore) {
    const auto stored1 = entry("S1", "one", "S1.png");
    const auto stored2 = entry("S2", "two");
    const auto stored3 = entry("S3", "three");
    // Has the text of stored2 under a new id, so it stands for the same thing copied again before
    // the load finished.
    const auto captured = entry("N1", "two");
    struct Case {
        const char* name;
        std::function<void(ClipboardHistoryPersistenceCoordinator&)> before;
        std::vector<ClipboardHistoryEntry> current;
        std::vector<ClipboardHistoryEntry> append;
        std::vector<ClipboardHistoryEntry> discarded;
        bool persist;
    };
    // The loaded entries are split into those to append below the current list and those to
    // discard. A copy made before the load beats its stored twin, a removal is remembered by id,
    // and a clear discards the whole stored list but keeps what is current. A new write is asked
    // for except where the stored list is taken over unchanged and no persist was requested.
    const std::vector<Case> cases{
        {"nothing happened", [](auto&) {}, {}, {stored1, stored2, stored3}, {}, false},
        {"a persist was asked", [](auto& c) { c.persist({}, {}); }, {}, {stored1, stored2, stored3}, {}, true},
        {"captured again wins", [](auto&) {}, {captured}, {stored1, stored3}, {stored2}, true},
        {"removed by id", [](auto& c) { c.noteRemovedEntry("S3"); }, {}, {stored1, stored2}, {stored3}, true},
        {"cleared", [](auto& c) { c.noteCleared(); }, {captured}, {}, {stored1, stored2, stored3}, true},
        {"removal then clear then removal",
         [](auto& c) {
             // The removals around the clear must not narrow it: S2 and S3 are discarded although
             // no removal named them.
             c.noteRemovedEntry("S1");
             c.noteCleared();
         },
         {},
         {},
         {stored1, stored2, stored3},
         true},
    };
    for (const auto& c : cases) {
        // The initial load finishes once per coordinator, so each case needs a new one.
        ClipboardHistoryPersistenceCoordinator fresh(repository);
        c.before(fresh);
        const auto merge = fresh.finishInitialLoad({stored1, stored2, stored3}, c.current);
        EXPECT_EQ(merge.entriesToAppend, c.append) << c.name;
        EXPECT_EQ(merge.discardedEntries, c.discarded) << c.name;
        EXPECT_EQ(merge.shouldPersist, c.persist) << c.name;
        EXPECT_TRUE(fresh.hasFinishedInitialLoad()) << c.name;
        // A second result is ignored, otherwise stored entries could come back or appear twice.
        const auto again = fresh.finishInitialLoad({stored1}, {});
        EXPECT_TRUE(again.entriesToAppend.empty() && !again.shouldPersist) << c.name;
    }
}

TEST_F(ClipboardHistoryPersistenceCoordinatorTests, WritesNothingBeforeTheLoadThenQueuedImagesGoAfterTheWrite) {
    support::writeFile(locations.imagesFolder() / "S1.png", "png");
    // The stored list is not known yet, and writing this one now would replace it with a single
    // entry.
    coordinator.persist({entry("N1", "new")}, {});
    settle();
    main.advance(1s);
    settle();
    EXPECT_FALSE(fs::exists(locations.historyFile()));

    (void)coordinator.finishInitialLoad({}, {});
    // Takes whole entries and queues the files they name; the text entry names none and adds
    // nothing.
    coordinator.noteImageDeletions({entry("S1", "one", "S1.png"), entry("T", "text")});
    coordinator.persist({entry("N1", "new")}, {});
    settle();
    // The queued S1.png goes out with this write, so the image leaves the disk no earlier than the
    // list that dropped it.
    main.advance(ClipboardHistoryRepository::writeWindow);
    settle();
    EXPECT_EQ(support::readFile(locations.historyFile()), encoded({entry("N1", "new")}));
    EXPECT_FALSE(fs::exists(locations.imagesFolder() / "S1.png"));
}
