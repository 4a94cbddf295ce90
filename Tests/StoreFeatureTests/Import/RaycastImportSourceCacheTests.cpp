/*
 * Exercises the cache of downloaded sources: how entries are named, how a path is mapped back to
 * its entry, and which entries pruning removes. The prune cases build real folders with chosen
 * ages and sizes, prune once, and compare the names that remain. Age is read from a folder's
 * modification time, set from the rig's clock, so the order of setup steps matters. The last tests
 * cover the retry while an import holds the lock, and the small upkeep calls on a single entry.
 */
#include "ImportTestRig.hpp"
#include "StoreFeature/Import/RaycastImportLock.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <set>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ImportTestRig;

struct SlugCase {
    std::string text;
    std::string slug;
};

TEST(RaycastImportSourceCache, SanitizedSlugKeepsLettersMarksNumbersAndJoiners) {
    // Letters are lowercased, and runs of other characters become one hyphen, so "a---b" gives
    // "a-b". Underscores stay inside a slug but are trimmed with hyphens at its ends, and a text
    // with nothing left gets the fallback name. A combining accent is kept as it is, not merged
    // into its letter. An invalid UTF-8 byte acts as a separator; its literal is split because the
    // "b" that follows would otherwise be read as part of the hex escape.
    for (const auto& [text, slug] : std::vector<SlugCase>{
             {"Acme-My.Ext-default-extensions/foo bar", "acme-my-ext-default-extensions-foo-bar"},
             {"!!!...///", "raycast-extension"},
             {"", "raycast-extension"},
             {"Čau Müller", "čau-müller"},
             {"a__b", "a__b"},
             {"a---b", "a-b"},
             {"_-_x-_-", "x"},
             {"日本語 ext", "日本語-ext"},
             {"e\xcc\x81t\xc3\xa9", "e\xcc\x81t\xc3\xa9"},
             {"bad\xff"
              "byte",
              "bad-byte"},
         }) {
        EXPECT_EQ(sanitizedSlug(text), slug) << text;
    }
}

// Names are joined with hyphens, so different sources can meet in one entry: "a-b" with "c" and
// "a" with "b-c" both start "a-b-c". A missing ref and the ref "default" also give the same name.
// Callers can't treat the entry name as a unique key for a source.
TEST(RaycastImportSourceCache, SourcesThatSlugAlikeShareTheEntryName) {
    const auto name = [](std::string owner, std::string repository, std::optional<std::string> ref) {
        return RaycastImportSourceCache::entryName({owner, repository, ref, std::nullopt, ""});
    };
    EXPECT_EQ(name("a-b", "c", {}), name("a", "b-c", {}));
    EXPECT_EQ(name("Owner", "Repo", "default"), name("owner", "repo", {}));
    EXPECT_EQ(name("o", "r", {}), "o-r-default-root");
}

TEST(RaycastImportSourceCache, CacheEntryIsTheFirstFolderBelowTheRoot) {
    const fs::path root = "/data/raycast-source-cache";
    EXPECT_EQ(RaycastImportSourceCache::cacheEntry("/data/raycast-source-cache/e/ext/src", root),
              fs::path("/data/raycast-source-cache/e"));
    // Paths are normalized before they are compared, so "./e/../f/" below the root resolves to the
    // entry "f".
    EXPECT_EQ(RaycastImportSourceCache::cacheEntry("/data/raycast-source-cache/./e/../f/", root),
              fs::path("/data/raycast-source-cache/f"));
    EXPECT_EQ(RaycastImportSourceCache::cacheEntry("/data/raycast-source-cache", root), std::nullopt);
    // Sharing a text prefix with the root is not enough; the comparison has to go by whole path
    // components.
    EXPECT_EQ(RaycastImportSourceCache::cacheEntry("/data/raycast-source-cache-other/e", root), std::nullopt);
    // This path starts below the root but climbs out of it once normalized, so it has no entry.
    EXPECT_EQ(RaycastImportSourceCache::cacheEntry("/data/raycast-source-cache/e/../../x", root), std::nullopt);
}

// Keeps a folder from being removed for the test's length: immutable for root,
// which ignores permissions, read-only otherwise.
class Unremovable {
public:
    explicit Unremovable(const fs::path& entry) : file_(entry / "held" / "file") {
        test::writeFile(file_, "x");
        // Deleting a file needs write permission on its parent folder, not on the file. Taking
        // that from "held" therefore makes removal of the whole entry fail for an ordinary user,
        // while root needs the immutable flag on the file itself.
        if (geteuid() == 0) {
            setImmutable(true);
        } else {
            fs::permissions(file_.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        }
    }
    // The hold has to be lifted before the temporary folder is cleaned up, or that cleanup would
    // fail on the same file.
    ~Unremovable() {
        if (geteuid() == 0) {
            setImmutable(false);
        } else {
            fs::permissions(file_.parent_path(), fs::perms::owner_all);
        }
    }
    [[nodiscard]] bool holds() const { return works_; }

private:
    // Reads the current flags first and changes just the immutable bit, so other attributes of the
    // file survive. Some file systems support no such flags; the ioctl then fails and holds()
    // reports false, which lets the test skip.
    void setImmutable(bool on) {
        const int descriptor = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        works_ = descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        works_ = works_ && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        if (descriptor >= 0) {
            close(descriptor);
        }
    }

    fs::path file_;
    bool works_ = true;
};

struct EntrySpec {
    std::string name;
    // Becomes the entry folder's modification time, counted back in days from the rig's clock.
    int daysUnused = 0;
    std::size_t bytes = 1;
};

struct PruneCase {
    const char* name;
    std::vector<EntrySpec> entries;
    std::set<std::string> expectedRemaining;
    // Entries an import record's source folder lies in (a sub-folder of each).
    std::vector<std::string> recordedEntries{};
    // An entry name; the test passes that entry's "ext" sub-folder to prune, so protection has to
    // work from a path inside the entry.
    std::optional<std::string> protecting{};
    std::int64_t maximumTotalBytes = 536'870'912;
    bool importsFolder = true;
    std::optional<std::string> unremovable{};
};

std::vector<EntrySpec> tenRecentEntries() {
    std::vector<EntrySpec> entries;
    for (int index = 0; index < 10; ++index) {
        // The ages run from 10 days for e0 down to 1 day for e9, all well under the thirty-day
        // limit, so the count alone decides what goes.
        entries.push_back({"e" + std::to_string(index), 10 - index}); // e0 is the oldest
    }
    return entries;
}

// "e" + first to "e" + last, and `extra`.
std::set<std::string> namesFrom(int first, int last, std::set<std::string> names = {}) {
    for (int index = first; index <= last; ++index) {
        names.insert("e" + std::to_string(index));
    }
    return names;
}

// With ten entries and room for eight, e0 and e1 go. A protected e0 takes no place among the
// eight: e1 still goes, but e2 to e9 all stay, leaving nine. Its bytes do count, though: "kept"
// alone holds 120,000 against a limit of 100,000, so "a" and "b" are removed as well. In the size
// case 60,000 plus 50,000 is over the limit, and dropping the older entry brings the total to
// 50,000.
const std::vector<PruneCase> pruneCases = {
    {"TenRecentKeepEight", tenRecentEntries(), namesFrom(2, 9)},
    {"OnlyEntryPastThirtyDays", {{"old", 31}}, {}},
    {"LargestTotalRemovesOldestFirst", {{"older", 3, 60'000}, {"newer", 1, 50'000}}, {"newer"}, {}, {}, 100'000},
    {"ProtectedAloneOverTheLimit", {{"kept", 40, 120'000}, {"a", 1}, {"b", 2}}, {"kept"}, {"kept"}, {}, 100'000},
    {"RecordInSubfolderProtectsEntry", tenRecentEntries(), namesFrom(2, 9, {"e0"}), {"e0"}},
    {"GivenFolderProtectsEntry", tenRecentEntries(), namesFrom(2, 9, {"e0"}), {}, "e0"},
    {"MissingImportsFolderProtectsOnlyGivenFolder",
     tenRecentEntries(),
     namesFrom(2, 9, {"e0"}),
     {},
     "e0",
     536'870'912,
     false},
    // e0 stays and still counts, so e1 and e2 go in its place.
    {"UnremovableEntryKeepsCounting",
     tenRecentEntries(),
     {"e0", "e3", "e4", "e5", "e6", "e7", "e8", "e9"},
     {},
     {},
     536'870'912,
     true,
     "e0"},
};

class RaycastImportPruneTest : public ::testing::TestWithParam<PruneCase> {};

TEST_P(RaycastImportPruneTest, RemovesWhatTheLimitsSay) {
    const auto& testCase = GetParam();
    ImportTestRig rig;
    auto cache = rig.cache({.maximumTotalBytes = testCase.maximumTotalBytes});
    const auto root = cache.cacheRoot();
    for (const auto& entry : testCase.entries) {
        test::writeFile(root / entry.name / "ext" / "src" / "index.ts", std::string(entry.bytes, 'x'));
    }
    // Larger than the small limits used in the cases. If loose files counted towards the total,
    // "newer" would be removed too in the size case.
    test::writeFile(root / "stray-file", std::string(200'000, 'x'));
    if (testCase.importsFolder) {
        fs::create_directories(cache.importsFolder());
    }
    for (const auto& recorded : testCase.recordedEntries) {
        test::writeFile(cache.importsFolder() / ("import-" + recorded) / "raycast-import.json",
                        R"({"sourceDirectory": ")" + (root / recorded / "ext").string() + R"("})");
    }
    // A record that can't be parsed must neither stop the pruning nor protect an entry.
    test::writeFile(cache.importsFolder() / "broken" / "raycast-import.json", "{");
    // Declared after the rig so that it is destroyed first, which releases the folder before the
    // rig goes away.
    std::optional<Unremovable> held;
    if (testCase.unremovable) {
        held.emplace(root / *testCase.unremovable);
        if (!held->holds()) {
            GTEST_SKIP() << "this file system cannot hold a folder in place";
        }
    }
    // Comes after the broken record is written, since writing it creates the imports folder even
    // in the case that wants none.
    if (!testCase.importsFolder) {
        fs::remove_all(cache.importsFolder());
    }
    // The times are set last because adding something directly to an entry folder, as the hold
    // does with "held", renews its modification time and would make the entry look fresh.
    for (const auto& entry : testCase.entries) {
        fs::last_write_time(root / entry.name, std::chrono::file_clock::from_sys(rig.clock.wallNow() -
                                                                                 std::chrono::days(entry.daysUnused)));
    }

    cache.prune(testCase.protecting ? std::optional(root / *testCase.protecting / "ext") : std::nullopt);

    std::set<std::string> remaining;
    for (const auto& item : fs::directory_iterator(root)) {
        if (item.is_directory()) {
            remaining.insert(item.path().filename().string());
        }
    }
    EXPECT_EQ(remaining, testCase.expectedRemaining);
    EXPECT_TRUE(fs::exists(root / "stray-file"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RaycastImportPruneTest, ::testing::ValuesIn(pruneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RaycastImportSourceCache, PruneWaitsForTheRunningImportWithoutHoldingAWorker) {
    ImportTestRig rig;
    auto cache = rig.cache({.busyRetryDelay = 30s});
    const auto old = cache.cacheRoot() / "old";
    test::writeFile(old / "file", "x");
    fs::last_write_time(old, std::chrono::file_clock::from_sys(rig.clock.wallNow() - std::chrono::days(40)));

    auto importRunning = rig.importLock->acquire(cache.importsFolder());
    cache.schedulePrune(std::nullopt);
    // The lock is taken, so this attempt gives up and leaves a retry with the executor. An empty
    // pool afterwards shows that no worker is kept waiting for the lock.
    rig.pool.runAll();
    EXPECT_TRUE(fs::exists(old)) << "removed while an import held the lock";
    EXPECT_EQ(rig.pool.pendingCount(), 0U);

    // Advancing by the retry delay only queues the next attempt; the pool has to run before it
    // happens. The lock is still held, so this one is put off as well.
    rig.executor.advance(30s);
    rig.pool.runAll();
    EXPECT_TRUE(fs::exists(old)) << "removed while an import held the lock";

    importRunning.reset();
    rig.executor.advance(30s);
    rig.pool.runAll();
    EXPECT_FALSE(fs::exists(old));
    // Once a prune has gone through, no further retry may be left on the executor.
    EXPECT_EQ(rig.executor.pendingCount(), 0U);
}

TEST(RaycastImportSourceCache, MarkUsedAndGitMetadata) {
    ImportTestRig rig;
    const auto cache = rig.cache();
    const auto entry = cache.cacheRoot() / "e";
    test::writeFile(entry / ".git" / "HEAD", "ref");
    cache.removeGitMetadata(entry);
    cache.removeGitMetadata(entry); // already gone: ignored
    EXPECT_FALSE(fs::exists(entry / ".git"));

    // Moves the clock away from the time at which the folder was made, so the check can pass only
    // if markUsed stamps the folder with the clock's current time.
    rig.clock.setWallTime(rig.clock.wallNow() - std::chrono::days(3));
    cache.markUsed(entry);
    EXPECT_EQ(std::chrono::file_clock::to_sys(fs::last_write_time(entry)), rig.clock.wallNow());
}

} // namespace
} // namespace kestrovane
