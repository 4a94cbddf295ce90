/*
 * Runs LiveStoreFileSystem against actual files in temporary folders: listing, recursive walks,
 * creating, copying, moving and removing. Most tests start from one small tree whose names are
 * chosen to collide, such as a file and folders all called node_modules. Results are compared as
 * sets of paths relative to the root, so the order of a walk doesn't matter. The last test shares
 * one file system object between threads that create and walk at the same time.
 */
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// root/{a.txt, .hidden, node_modules/x.js, src/node_modules (a file), src/deep/{z.txt, node_modules/y.js}}
struct WalkTree {
    // Declared before root, whose initializer asks it for the path.
    TemporaryDirectory folder;
    fs::path root = folder.path() / "root";

    // Lists files only; the folders come into being as their parents, so the tree has no empty
    // folder.
    WalkTree() {
        for (const auto* file : {"a.txt", ".hidden", "node_modules/x.js", "src/node_modules", "src/deep/z.txt",
                                 "src/deep/node_modules/y.js"}) {
            writeFile(root / file, "x");
        }
    }

    // Turns root/src/deep into "src/deep", which keeps the expected sets free of the temporary
    // path.
    std::set<std::string> relative(const std::vector<fs::path>& paths) const {
        std::set<std::string> names;
        for (const auto& path : paths) {
            names.insert(path.lexically_relative(root).string());
        }
        return names;
    }
};

} // namespace

// A depth of 1 means the direct children of the root, and no value means no limit. Skipping by
// name drops a folder with all it contains but keeps a file of the same name, which is why
// src/node_modules stays in the third case.
TEST(LiveStoreFileSystem, WalksSkipFoldersByNameAndStopAtTheDepthLimit) {
    const WalkTree tree;
    const LiveStoreFileSystem fileSystem;
    const struct {
        const char* name;
        StoreListingOptions options;
        std::optional<int> depth;
        std::set<std::string> skipped;
        std::set<std::string> found;
    } cases[] = {
        {"everything",
         {},
         std::nullopt,
         {},
         {"a.txt", ".hidden", "node_modules", "node_modules/x.js", "src", "src/node_modules", "src/deep",
          "src/deep/z.txt", "src/deep/node_modules", "src/deep/node_modules/y.js"}},
        {"depth 1", {}, 1, {}, {"a.txt", ".hidden", "node_modules", "src"}},
        {"node_modules skipped at any depth, a file of that name kept",
         {},
         std::nullopt,
         {"node_modules"},
         {"a.txt", ".hidden", "src", "src/node_modules", "src/deep", "src/deep/z.txt"}},
        {"hidden files skipped, depth 2",
         {.skipsHiddenFiles = true},
         2,
         {"deep"},
         {"a.txt", "node_modules", "node_modules/x.js", "src", "src/node_modules"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tree.relative(fileSystem.enumerateItems(tree.root, c.options, c.depth, c.skipped)), c.found)
            << c.name;
    }
    // A root that is missing or is a file gives an empty walk, not an exception, unlike
    // contentsOfDirectory in the next test.
    EXPECT_TRUE(fileSystem.enumerateItems(tree.root / "missing").empty());
    EXPECT_TRUE(fileSystem.enumerateItems(tree.root / "a.txt").empty());
}

TEST(LiveStoreFileSystem, AnswersWhatIsThereAndCreatesPrivateFolders) {
    const WalkTree tree;
    const LiveStoreFileSystem fileSystem;
    EXPECT_FALSE(fileSystem.directoryExists(tree.root / "a.txt"));
    EXPECT_FALSE(fileSystem.directoryExists(tree.root / "missing"));
    EXPECT_TRUE(fileSystem.directoryExists(tree.root / "src"));
    EXPECT_TRUE(fileSystem.fileExists((tree.root / "a.txt").string()));

    const auto nested = tree.root / "one" / "two" / "three";
    fileSystem.createDirectory(nested);
    // The second call meets a folder that already exists and must succeed quietly.
    fileSystem.createDirectory(nested);
    struct stat status {};
    ASSERT_EQ(::stat(nested.c_str(), &status), 0);
    // The mask removes the file type bits from st_mode and leaves the permissions: access for the
    // owner and nobody else.
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // Direct children only: "one" is listed but not "one/two", and .hidden is left out by the
    // option.
    EXPECT_EQ(tree.relative(fileSystem.contentsOfDirectory(tree.root, {.skipsHiddenFiles = true})),
              (std::set<std::string>{"a.txt", "node_modules", "one", "src"}));
    EXPECT_THROW((void)fileSystem.contentsOfDirectory(tree.root / "missing"), fs::filesystem_error);
}

// Copying and moving take a folder with its contents. Missing items raise errors, also for
// removeItem, where std::filesystem::remove would merely return false.
TEST(LiveStoreFileSystem, CopiesMovesAndRemovesWholeFoldersAndReportsMissingItems) {
    const WalkTree tree;
    const LiveStoreFileSystem fileSystem;
    fileSystem.copyItem(tree.root / "src", tree.root / "copy");
    EXPECT_EQ(readFile(tree.root / "copy/deep/z.txt"), "x");
    fileSystem.moveItem(tree.root / "copy", tree.root / "moved");
    EXPECT_FALSE(fileSystem.fileExists(tree.root / "copy"));
    fileSystem.removeItem(tree.root / "moved");
    EXPECT_FALSE(fileSystem.fileExists(tree.root / "moved"));
    EXPECT_THROW(fileSystem.removeItem(tree.root / "moved"), fs::filesystem_error);
    EXPECT_THROW(fileSystem.moveItem(tree.root / "moved", tree.root / "again"), fs::filesystem_error);
    // The destination already exists, so the copy must refuse instead of overwriting it.
    EXPECT_THROW(fileSystem.copyItem(tree.root / "a.txt", tree.root / "src/deep/z.txt"), fs::filesystem_error);
}

// Eight threads build one tree and walk it while it grows: every call finishes
// whole, nothing deadlocks, and the finished tree is walked complete.
TEST(LiveStoreFileSystem, ThreadsCreatingAndWalkingOneTreeSeeWholeCalls) {
    const TemporaryDirectory folder;
    const auto root = folder.path() / "shared";
    const LiveStoreFileSystem fileSystem;
    constexpr int threadCount = 8;
    constexpr int foldersPerThread = 40;
    std::vector<std::thread> threads;
    // Sized before the threads start and written by each thread at its own index, so no lock is
    // needed. It is read after the joins.
    std::vector<std::string> failures(threadCount);
    for (int index = 0; index < threadCount; ++index) {
        // The index is captured by value because the loop goes on changing its own variable while
        // the thread runs.
        threads.emplace_back([&, index] {
            try {
                for (int step = 0; step < foldersPerThread; ++step) {
                    fileSystem.createDirectory(root / std::to_string(index) / std::to_string(step) / "leaf");
                    // A leaf lies at depth 3 (thread, step, leaf), just within the limit, so the
                    // skipped name is what has to keep it out.
                    for (const auto& path : fileSystem.enumerateItems(root, {}, 3, {"leaf"})) {
                        if (path.filename() == "leaf") {
                            failures[index] = "a skipped folder was returned";
                        }
                    }
                    if (!fileSystem.directoryExists(root / std::to_string(index) / std::to_string(step))) {
                        failures[index] = "a created folder is missing";
                    }
                }
            } catch (const std::exception& error) {
                // An exception that left the thread's function would end the whole process, so its
                // text is kept for the checks after the joins.
                failures[index] = error.what();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& failure : failures) {
        EXPECT_EQ(failure, "");
    }
    // With the leaves skipped, 8 thread folders and 8 × 40 step folders remain: 8 × (1 + 40) =
    // 328.
    EXPECT_EQ(fileSystem.enumerateItems(root, {}, std::nullopt, {"leaf"}).size(),
              std::size_t(threadCount * (1 + foldersPerThread)));
}
