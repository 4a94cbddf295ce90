/*
 * Checks which file-system changes the folder watcher reports, using real folders and the Qt event
 * loop. A helper struct owns the temporary tree and the watcher and counts the callbacks. A test
 * lays out its folders, starts watching, makes a change and then runs the event loop until the
 * count rises. Preparations have to come before the watch, or they could be counted as changes.
 * Where something must not be reported, a later change that is reported marks the moment to check
 * the count.
 */
#include "Platform/Files/QtFolderWatcher.hpp"

#include "Support/Qt/QtTestApplication.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

using namespace kestrovane;
using kestrovane::test::processEventsUntil;
using kestrovane::test::writeFile;
namespace fs = std::filesystem;

namespace {

// A watcher over a temporary tree, counting the changes it reports.
struct WatchedTree {
    explicit WatchedTree(QtFolderWatcher::Reach reach = QtFolderWatcher::Reach::folderTree) : watcher(reach) {}

    // The callback keeps a pointer to this object, so a tree must not be copied or moved once it
    // watches.
    void watch(std::vector<fs::path> folders) {
        std::vector<std::string> paths;
        for (const auto& folder : folders) {
            paths.push_back(folder.string());
        }
        watcher.watch(std::move(paths), [this] { ++changes; });
    }

    // Waits on the file-system events, not on the clock; the bound only stops a hang.
    bool reportsAChange() {
        return processEventsUntil([this] { return changes > 0; });
    }

    // Made before the watcher, whose notifications need the application's event loop.
    QApplication* application = kestrovane::test::qtGuiTestApplication();
    kestrovane::test::TemporaryDirectory root;
    // Declared after root and so destroyed before it: the watcher is gone by the time the
    // directory goes.
    QtFolderWatcher watcher;
    int changes = 0;
};

} // namespace

TEST(QtFolderWatcherTests, AnEntryAddedRemovedOrRenamedInAWatchedFolderOrBelowItIsReported) {
    struct Case {
        const char* change;
        std::function<void(const fs::path& folder)> make;
    };
    const std::vector<Case> cases{
        {"an entry added", [](const fs::path& folder) { writeFile(folder / "new.desktop", "[Desktop Entry]\n"); }},
        {"an entry removed", [](const fs::path& folder) { fs::remove(folder / "old.desktop"); }},
        {"an entry renamed into place",
         [](const fs::path& folder) { fs::rename(folder / "old.desktop", folder / "renamed.desktop"); }},
        {"an entry added to a subfolder",
         [](const fs::path& folder) { writeFile(folder / "kde/new.desktop", "[Desktop Entry]\n"); }},
        {"a subfolder made with its entry",
         [](const fs::path& folder) { writeFile(folder / "games/new.desktop", "[Desktop Entry]\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // A new tree for each case, since some cases remove or rename old.desktop and the next one
        // needs it again.
        WatchedTree tree;
        const auto folder = tree.root.path() / "applications";
        writeFile(folder / "old.desktop", "[Desktop Entry]\n");
        fs::create_directories(folder / "kde");
        tree.watch({folder});

        c.make(folder);
        // Asks only for at least one report. A case such as a new subfolder with its entry makes
        // several changes, and how many reports they give is left open.
        EXPECT_TRUE(tree.reportsAChange());
    }
}

TEST(QtFolderWatcherTests, AFolderMadeLaterIsReportedAndThenWatchedItself) {
    WatchedTree tree;
    const auto folder = tree.root.path() / "home/.local/share/applications";
    // Only "home" exists at first. The three folders below it are missing, so the watcher has to
    // notice them from an ancestor and then reach the folder it was asked for.
    fs::create_directories(tree.root.path() / "home");
    tree.watch({folder});

    writeFile(folder / "first.desktop", "[Desktop Entry]\n"); // as mkdir -p, then the entry
    ASSERT_TRUE(tree.reportsAChange());

    // Without this reset the wait below would succeed on the first report and prove nothing.
    tree.changes = 0;
    // The folder already exists here, so this entry is noticed only if the watcher has moved on to
    // the folder itself.
    writeFile(folder / "second.desktop", "[Desktop Entry]\n");
    EXPECT_TRUE(tree.reportsAChange());
}

TEST(QtFolderWatcherTests, OtherChangesBesideAMissingFolderAreNotReported) {
    WatchedTree tree;
    const auto present = tree.root.path() / "present";
    fs::create_directories(present);
    tree.watch({tree.root.path() / "missing", present}); // the root stands in for "missing"

    writeFile(tree.root.path() / "unrelated.txt", "text");
    writeFile(present / "sentinel.desktop", "[Desktop Entry]\n"); // its event comes after the other's
    ASSERT_TRUE(tree.reportsAChange());
    // A count of 2 would mean that unrelated.txt had been reported as well. The sentinel makes
    // this checkable without waiting a fixed time for nothing to happen.
    EXPECT_EQ(tree.changes, 1);
}

// Watching only a folder's own entries: a folder renamed into it or removed from it
// counts, what happens inside those folders does not.
TEST(QtFolderWatcherTests, OwnEntriesAreReportedAndChangesBelowThemAreNot) {
    struct Case {
        const char* change;
        std::function<void(const fs::path& folder)> make;
    };
    const std::vector<Case> cases{
        {"a folder renamed into place",
         [](const fs::path& folder) {
             // The folder is made outside the watched one, in a sibling of it, so the only thing
             // that happens in the watched folder is the rename.
             fs::create_directories(folder.parent_path() / "staging/weather");
             fs::rename(folder.parent_path() / "staging/weather", folder / "weather");
         }},
        {"a folder removed", [](const fs::path& folder) { fs::remove_all(folder / "clock"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // The other tests use the default reach, which covers the whole tree; this one limits the
        // watcher to direct entries.
        WatchedTree tree(QtFolderWatcher::Reach::ownEntries);
        const auto folder = tree.root.path() / "imports";
        writeFile(folder / "clock/manifest.json", "{}");
        tree.watch({folder});

        // Written first, so that a report for it would be on its way before the one that is
        // expected.
        writeFile(folder / "clock/storage.json", "{}"); // below an entry: not reported
        c.make(folder);
        ASSERT_TRUE(tree.reportsAChange());
        // Holds for the removal too: remove_all deletes the files inside "clock" first, but only
        // the loss of "clock" itself is a change to the watched folder's entries.
        EXPECT_EQ(tree.changes, 1);
    }
}
