/*
 * Lays out an imports folder as a crash would leave it, runs the recovery, and compares the result
 * with the expected layout. The table test calls the recovery directly and checks the whole tree,
 * so a file wrongly kept or removed shows up either way. The second test reaches the same recovery
 * through the resolver, where the work is queued on a pool that the test runs by hand, and the
 * import lock decides whether anything is touched.
 */
#include "ImportFolderTree.hpp"
#include "ImportTestRig.hpp"
#include "StoreFeature/Import/RaycastImportLock.hpp"
#include "StoreFeature/Import/RaycastImportRecovery.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

using Tree = std::map<std::string, std::string>;

constexpr const char* tx1 = "0F8E3C2A-1B4D-4E5F-8A9B-0C1D2E3F4A5B";
constexpr const char* tx2 = "9A8B7C6D-5E4F-4A3B-9C2D-1E0F9A8B7C6D";

// Builds the folder name a transaction uses while it runs, for example ".acme.backup-" followed by
// the UUID. The leading dot sets it apart from a finished import such as "acme".
std::string hidden(const char* importID, const char* role, const char* transaction) {
    return std::string(".") + importID + "." + role + "-" + transaction;
}

void writeTree(const fs::path& root, const Tree& tree) {
    for (const auto& [name, contents] : tree) {
        writeFile(root / name, contents);
    }
}

} // namespace

TEST(RaycastImportRecovery, PutsBackLoneBackupsAndRemovesWhatEndedTransactionsLeft) {
    // The rule behind the cases is that a backup is moved back when its final folder is missing
    // and deleted when that folder exists, while staging folders are deleted. A name counts as a
    // transaction's when it ends in a role and a full UUID. Since the ending is matched from the
    // right, ".a.backup-b.backup-" plus a UUID belongs to the id "a.backup-b", and a UUID one
    // character short is left alone.
    const struct Case {
        const char* name;
        Tree before;
        // The expected tree lists folders too, as keys ending in a slash with an empty value, so a
        // leftover empty folder also fails the comparison.
        Tree after;
    } cases[] = {
        {"a crash between the two renames leaves only the backup",
         {{hidden("acme", "backup", tx1) + "/raycast-import.json", "previous"},
          {hidden("acme", "staging", tx1) + "/raycast-import.json", "new"}},
         {{"acme/", ""}, {"acme/raycast-import.json", "previous"}}},
        {"a backup beside its final folder is removed",
         {{"acme/raycast-import.json", "new"}, {hidden("acme", "backup", tx1) + "/raycast-import.json", "previous"}},
         {{"acme/", ""}, {"acme/raycast-import.json", "new"}}},
        {"stale staging folders go, the import stays",
         {{"acme/raycast-import.json", "current"},
          {hidden("acme", "staging", tx1) + "/raycast-import.json", "half"},
          {hidden("other.tool", "staging", tx2) + "/x", "half"}},
         {{"acme/", ""}, {"acme/raycast-import.json", "current"}}},
        {"ids holding dots and markers are read from the right",
         {{hidden("a.backup-b", "backup", tx2) + "/raycast-import.json", "previous"}},
         {{"a.backup-b/", ""}, {"a.backup-b/raycast-import.json", "previous"}}},
        {"other hidden names are not ours",
         {{".acme.backup-notauuid/x", "keep"},
          {".acme.staging-" + std::string(tx1).substr(1) + "/x", "keep"},
          {".notes", "keep"}},
         {{".acme.backup-notauuid/", ""},
          {".acme.backup-notauuid/x", "keep"},
          {".acme.staging-" + std::string(tx1).substr(1) + "/", ""},
          {".acme.staging-" + std::string(tx1).substr(1) + "/x", "keep"},
          {".notes", "keep"}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportTestRig rig;
        const auto importsRoot = rig.directories.root / "raycast-imports";
        writeTree(importsRoot, testCase.before);
        EXPECT_EQ(recoverInterruptedImportsWhenIdle(importsRoot, *rig.fileSystem, *rig.importLock),
                  RaycastImportRecoveryOutcome::recovered);
        EXPECT_EQ(folderTree(importsRoot), testCase.after);
    }
}

TEST(RaycastImportRecovery, EnsuringTheImportsFolderRecoversOffTheCallerThreadUnlessAnImportRuns) {
    for (const bool importRunning : {false, true}) {
        SCOPED_TRACE(importRunning ? "import running" : "idle");
        ImportTestRig rig;
        const auto importsRoot = rig.directories.root / "raycast-imports";
        const Tree crashed = {{hidden("acme", "backup", tx1) + "/raycast-import.json", "previous"}};
        writeTree(importsRoot, crashed);
        // Holding the lock stands for an import in progress, whose backup looks just like one left
        // by a crash. Recovery must then leave it where it is.
        std::unique_ptr<RaycastImportLock::Hold> running;
        if (importRunning) {
            running = rig.importLock->acquire(importsRoot);
        }
        rig.resolver({}).ensureImportsDirectory();
        EXPECT_FALSE(fs::exists(importsRoot / "acme")) << "nothing moves before the worker runs";
        rig.pool.runAll();
        // The two checks mirror each other: when idle the backup has become the final folder, and
        // under the lock it still has its hidden name.
        EXPECT_EQ(fs::exists(importsRoot / "acme" / "raycast-import.json"), !importRunning);
        EXPECT_EQ(fs::exists(importsRoot / hidden("acme", "backup", tx1)), importRunning);
        rig.executor.runUntilIdle();
    }
}
