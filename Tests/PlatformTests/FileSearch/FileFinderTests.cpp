/*
 * Runs the file finders on real processes, databases and folder trees and compares the paths they
 * return. Shell scripts stand in for a finder program to show how output, limits, failure and
 * cancellation are handled. The plocate tests first build a database with updatedb, so they need
 * that tool installed. The walking tests check links, skipped folders and the time budget, and the
 * joined finder is tested on a tree that changes after its database was built. Results are sorted
 * before a comparison where the order is not part of the promise.
 */
#include "Platform/FileSearch/PlocateFileFinder.hpp"
#include "Platform/FileSearch/ProcessFileFinder.hpp"
#include "Platform/FileSearch/WalkingFileFinder.hpp"
#include "Platform/LocalSources/LiveFileFinder.hpp"

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

using namespace kestrovane;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using kestrovane::test::writeFile;

namespace {

// Gives each test its own folder for scripts. The finder knows its script only by path, so the
// folder must still exist whenever paths is called.
class FakeFinderTests : public ::testing::Test {
protected:
    // A finder whose program is a shell script of the test's making, given scope and query.
    ProcessFileFinder finderRunning(const std::string& body) {
        // The counter gives each script its own name, finder-0.sh, finder-1.sh and so on, so a
        // second finder in a test does not overwrite the first one's script.
        const auto script = directory.path() / ("finder-" + std::to_string(scriptCount++) + ".sh");
        writeFile(script, "#!/bin/sh\n" + body);
        // Without the execute bit the script could not be launched as a program.
        fs::permissions(script, fs::perms::owner_all);
        return ProcessFileFinder(
            [script](const FileFinderRequest& request) {
                // The scope arrives in the script as $1 and the query as $2. They are separate
                // arguments, so no shell splits or expands them on the way.
                return std::vector<std::string>{script.string(), request.scope, request.query};
            },
            {}, std::chrono::milliseconds(200));
    }

    // The fixed scope and query explain the expected paths: "$1" prints /s and "$2" prints q.
    static FileFinderRequest request(std::size_t limit) { return {.query = "q", .scope = "/s", .limit = limit}; }

    kestrovane::test::TemporaryDirectory directory;
    int scriptCount = 0;
};

} // namespace

// A name that is not UTF-8 keeps its bytes: only they open the file.
TEST_F(FakeFinderTests, ReadsOnePathPerLineUpToTheLimit) {
    // The script prints "/s/a", an empty line, a line with only a carriage return, "/s/b " with a
    // trailing space, a name with the byte 0xFF (octal 377), and "last-q" without a newline. The
    // two blank lines give no path, the trailing space is kept, and the unfinished last line
    // counts.
    const auto finder =
        finderRunning("printf '%s/a\\n\\n\\r\\n%s/b \\n' \"$1\" \"$1\"\nprintf 'bad\\377name\\nlast-%s' \"$2\"\n");
    EXPECT_EQ(finder.paths(request(10), {}), (std::vector<std::string>{"/s/a", "/s/b ", "bad\xFFname", "last-q"}));
    // The limit counts paths, not lines: the two blank lines between /s/a and /s/b use up no
    // place.
    EXPECT_EQ(finder.paths(request(2), {}), (std::vector<std::string>{"/s/a", "/s/b "}));
}

TEST_F(FakeFinderTests, StopsAFinderThatKeepsRunningOnceEnoughPathsAreIn) {
    // The finder ignores SIGTERM and would run for a minute: only SIGKILL ends it.
    const auto finder = finderRunning("trap '' TERM\necho one\necho two\nexec sleep 60\n");
    // Being killed after the limit is reached is no failure, so the paths read so far are kept.
    EXPECT_EQ(finder.paths(request(2), {}), (std::vector<std::string>{"one", "two"}));
}

TEST_F(FakeFinderTests, AFailingOrMissingFinderAnswersNothing) {
    // The limit of 5 is not reached, so the exit status decides: the path already printed is
    // dropped because the script ends with 1.
    EXPECT_TRUE(finderRunning("echo /s/found\nexit 1\n").paths(request(5), {}).empty());
    // The program does not exist, so the launch itself fails. The caller gets an empty answer and
    // no exception.
    const ProcessFileFinder missing(
        [](const FileFinderRequest&) { return std::vector<std::string>{"/nonexistent/finder"}; });
    EXPECT_TRUE(missing.paths(request(5), {}).empty());
}

TEST_F(FakeFinderTests, CancellationBeforeLaunchStartsNothingAndDuringRunStopsTheFinder) {
    // The script's first act would be to make this file, so its absence proves that nothing was
    // launched.
    const auto marker = directory.path() / "started";
    CancellationToken early;
    early.cancel();
    EXPECT_TRUE(finderRunning("touch '" + marker.string() + "'\necho x\n").paths(request(5), early).empty());
    EXPECT_FALSE(fs::exists(marker));

    // The script tells the test through a FIFO that it runs; the test then cancels.
    const auto fifo = directory.path() / "running";
    // The FIFO must exist before the script starts, or the redirection would make a regular file.
    // Opening a FIFO blocks until both ends are open, which lets the test and the script meet
    // without a sleep.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One path is printed before the signal, so the empty result below shows that cancelling
    // discards output the script has already written. The ignored SIGTERM carries over exec to
    // sleep.
    const auto finder =
        finderRunning("trap '' TERM\necho /s/first\necho up > '" + fifo.string() + "'\nexec sleep 60\n");
    CancellationToken token;
    // The call blocks until the finder ends, so it needs its own thread. The future is declared
    // after finder and token, so it is destroyed first and waits for the thread while both still
    // live.
    auto result = std::async(std::launch::async, [&] { return finder.paths(request(5), token); });
    std::ifstream(fifo) >> std::ws; // blocks until the script has written
    token.cancel();
    EXPECT_TRUE(result.get().empty());
}

TEST(PlocateFileFinderTests, EscapesGlobCharactersSoTheQueryIsPlainText) {
    EXPECT_EQ(PlocateFileFinder::pattern("report"), "report");
    EXPECT_EQ(PlocateFileFinder::pattern("a*b?[c]\\"), "*a\\*b\\?\\[c]\\\\*");
}

TEST(PlocateFileFinderTests, FindsNamesBelowTheScopeOverARealDatabase) {
    kestrovane::test::TemporaryDirectory directory;
    const auto tree = directory.path() / "tree";
    writeFile(tree / "home/al/Report 2024.txt");
    writeFile(tree / "home/al/docs/my-report.pdf");
    writeFile(tree / "home/al/Report*Star.txt");
    writeFile(tree / "home/al/node_modules/report.js");
    // The folder "alice" begins with the letters of the scope "al", so a comparison of bare
    // prefixes would wrongly let this file in.
    writeFile(tree / "home/alice/report.txt");
    writeFile(tree / "home/al/unrelated.txt");
    const auto database = directory.path() / "plocate.db";
    // The option -l 0 builds a database without the visibility check, so an ordinary user can read
    // it. -U sets the root to index and -o the output file.
    const auto command = "updatedb -l 0 -U '" + tree.string() + "' -o '" + database.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(PlocateFileFinder::isAvailable(database.string()));
    EXPECT_FALSE(PlocateFileFinder::isAvailable((directory.path() / "missing.db").string()));

    const auto finder = PlocateFileFinder::make(database.string());
    const auto scope = (tree / "home/al").string();
    // The upper-case query must match names in any case. report.js matches too, but the predicate
    // turns its folder away.
    auto found =
        finder->paths({.query = "REPORT",
                       .scope = scope,
                       .limit = 10,
                       .skipsFolder = [](std::string_view folder) { return folder.ends_with("/node_modules"); }},
                      {});
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{scope + "/Report 2024.txt", scope + "/Report*Star.txt",
                                               scope + "/docs/my-report.pdf"}));
    // The asterisk is meant literally. As a wildcard, "t*s" would also match the end of
    // node_modules/report.js, which this request does not skip.
    EXPECT_EQ(finder->paths({.query = "t*s", .scope = scope, .limit = 10}, {}),
              (std::vector<std::string>{scope + "/Report*Star.txt"}));
}

TEST(WalkingFileFinderTests, WalksTenThousandFilesBreadthFirstWithoutFollowingLinks) {
    kestrovane::test::TemporaryDirectory directory;
    const auto root = directory.path() / "scope";
    for (int folder = 0; folder < 100; ++folder) {
        for (int file = 0; file < 100; ++file) {
            writeFile(root / ("d" + std::to_string(folder)) / ("file-" + std::to_string(file) + ".txt"));
        }
    }
    writeFile(root / "d7/deep/Needle-Report.md");
    writeFile(root / "skipped/needle.txt");
    fs::create_directories(root / "NEEDLE folder");
    // Following this link would find the needle in d7 a second time, under d99/link/deep.
    fs::create_directory_symlink(root / "d7", root / "d99/link");

    FakeClock clock;
    const WalkingFileFinder finder(clock, std::chrono::milliseconds(1000));
    const auto skip = [&root](std::string_view folder) { return folder == (root / "skipped").string(); };
    // Two matches remain: a folder counts as well as a file, and letter case is ignored. The
    // needle in the skipped folder must not appear.
    auto found = finder.paths({.query = "needle", .scope = root.string(), .limit = 10, .skipsFolder = skip}, {});
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{(root / "NEEDLE folder").string(),
                                               (root / "d7/deep/Needle-Report.md").string()}));
    // All 10,000 files match "file-", so the result has exactly as many paths as the limit allows.
    EXPECT_EQ(finder.paths({.query = "file-", .scope = root.string(), .limit = 64}, {}).size(), 64u);

    CancellationToken cancelled;
    cancelled.cancel();
    EXPECT_TRUE(finder.paths({.query = "file", .scope = root.string(), .limit = 5}, cancelled).empty());
}

TEST(WalkingFileFinderTests, StopsWhenItsTimeBudgetIsSpent) {
    kestrovane::test::TemporaryDirectory directory;
    writeFile(directory.path() / "a/match.txt");
    FakeClock clock;
    // With a budget of zero the walk ends before it reports the one file that matches.
    const WalkingFileFinder finder(clock, std::chrono::milliseconds(0));
    EXPECT_TRUE(finder.paths({.query = "match", .scope = directory.path().string(), .limit = 5}, {}).empty());
}

TEST(LiveFileFinderTests, JoinsAnOlderDatabaseWithAWalkSoNewFilesAreFound) {
    kestrovane::test::TemporaryDirectory directory;
    const auto scope = directory.path() / "home";
    const auto path = [&scope](const char* relative) { return (scope / relative).string(); };
    writeFile(path("old-report.txt"));
    writeFile(path("deep/gone-report.txt"));
    writeFile(path("deep/gone-report.md"));
    const auto database = directory.path() / "plocate.db";
    const auto command = "updatedb -l 0 -U '" + scope.string() + "' -o '" + database.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Made and removed after the database was built: only the walk knows of either.
    writeFile(path("new-report.txt"));
    fs::remove_all(path("deep"));

    FakeClock clock;
    // Builds a new finder for each call, so the database path can change between calls while the
    // clock and the scope stay the same.
    const auto find = [&](const fs::path& databasePath, std::size_t limit) {
        auto found = LiveFileFinder(clock, databasePath.string())
                         .paths({.query = "report", .scope = scope.string(), .limit = limit}, {});
        std::sort(found.begin(), found.end());
        return found;
    };
    // The database still lists the removed files, which shows that it was asked.
    EXPECT_EQ(find(database, 10), (std::vector<std::string>{path("deep/gone-report.md"), path("deep/gone-report.txt"),
                                                            path("new-report.txt"), path("old-report.txt")}));
    // The limit holds, and the walk's paths keep their places in it.
    const auto limited = find(database, 3);
    ASSERT_EQ(limited.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(limited.begin() + 1, limited.end()),
              (std::vector<std::string>{path("new-report.txt"), path("old-report.txt")}));
    // Without a database the walk answers alone, so the removed files disappear from the result.
    EXPECT_EQ(find(directory.path() / "missing.db", 10),
              (std::vector<std::string>{path("new-report.txt"), path("old-report.txt")}));
}

namespace {

// A clock that moves one millisecond every time it is read, so a walk spends its
// budget as it goes.
class TickingClock final : public Clock {
public:
    [[nodiscard]] MonotonicTime monotonicNow() const override { return MonotonicTime(++ticks_ * 1ms); }
    [[nodiscard]] WallTime wallNow() const override { return {}; }

private:
    // Mutable because reading the clock is a const call that still has to advance it; the first
    // reading is 1 ms.
    mutable std::atomic<std::int64_t> ticks_{0};
};

} // namespace

TEST(WalkingFileFinderTests, WalksLoopsUnreadableFoldersAndAThousandLevelsWithoutHanging) {
    kestrovane::test::TemporaryDirectory directory;
    const auto home = directory.path() / "home";
    auto deepest = home;
    fs::create_directories(home);
    // Each level adds the two characters "/d", so the bottom lies 2,000 characters below home,
    // still within the 4,096 Linux allows for a path.
    for (int level = 0; level < 1000; ++level) {
        deepest /= "d";
        ASSERT_EQ(::mkdir(deepest.c_str(), 0700), 0) << level;
    }
    writeFile(deepest / "needle.txt");
    fs::create_directories(home / "loop");
    // Both links close a cycle: "back" leads to an ancestor and "self" to the folder that holds
    // it. A walk that followed them would not run out of folders.
    fs::create_directory_symlink(home, home / "loop/back");
    fs::create_directory_symlink(home / "loop", home / "loop/self");
    fs::create_directories(home / "locked/inner");
    writeFile(home / "locked/inner/needle-hidden.txt");
    fs::permissions(home / "locked", fs::perms::none);

    FakeClock clock;
    const WalkingFileFinder roomy(clock, 1000ms);
    const auto found = roomy.paths({.query = "needle", .scope = home.string(), .limit = 10}, {});
    // The permissions are given back before the checks, so the tree can be removed whatever they
    // say.
    fs::permissions(home / "locked", fs::perms::owner_all);
    EXPECT_NE(std::find(found.begin(), found.end(), (deepest / "needle.txt").string()), found.end());
    EXPECT_LE(found.size(), 2U); // the locked file only where the user can read anyway (root)

    // The same walk with a budget of 200 reads of the clock ends long before the bottom.
    const TickingClock ticking;
    const WalkingFileFinder hurried(ticking, 200ms);
    const auto hurriedFound = hurried.paths({.query = "needle", .scope = home.string(), .limit = 10}, {});
    // Only the file at the bottom must be absent; the test leaves open what else the short walk
    // found.
    EXPECT_EQ(std::find(hurriedFound.begin(), hurriedFound.end(), (deepest / "needle.txt").string()),
              hurriedFound.end());
}
