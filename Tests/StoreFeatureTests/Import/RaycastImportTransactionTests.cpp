/*
 * Replaces an import folder through a staging folder and a backup, and checks what is on disk
 * after success and after a failure at each step. The transaction prepares staging, lets the
 * writer change it, moves the previous import to the backup, and moves staging into place; if that
 * last move fails, the backup is moved back. A scripted file system does real disk work but throws
 * at one chosen call. The transaction id is fixed, so the hidden folder names can be predicted.
 */
#include "ImportFolderTree.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastImportTransaction.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

using Tree = std::map<std::string, std::string>;

// Which call of the scripted file system throws.
enum class Failing { nothing, createImportsRoot, createStaging, seedCopy, writer, moveToBackup, finalMove, restore };

// Wraps the live file system and throws at the step chosen in failing. The functions it hands out
// keep a pointer to this object, so it must outlive them and stay at the same address. That also
// means failing is read at the time of a call and can be set after the rig is built.
struct ScriptedFileSystem {
    fs::path importsRoot;
    Failing failing = Failing::nothing;
    // Tells the first move into place from the later move that restores the backup, as both have
    // the same destination. It is not reset, so a rig suits one failing replace.
    int movesToFinal = 0;
    RaycastImportFileSystem live = RaycastImportFileSystem::live(std::make_shared<DiskStoreFileSystem>());

    static void fail(const char* what) { throw std::runtime_error(what); }

    RaycastImportFileSystem fileSystem() {
        // Starts from a copy of the live functions, so operations that aren't overridden below
        // keep working unchanged.
        auto scripted = live;
        // The two creation failures are told apart by path: whatever folder is not the imports
        // root is taken to be staging.
        scripted.createDirectory = [this](const fs::path& folder) {
            if ((failing == Failing::createImportsRoot && folder == importsRoot) ||
                (failing == Failing::createStaging && folder != importsRoot)) {
                fail("cannot create folder");
            }
            live.createDirectory(folder);
        };
        scripted.copyItem = [this](const fs::path& source, const fs::path& destination) {
            if (failing == Failing::seedCopy) {
                fail("cannot copy");
            }
            live.copyItem(source, destination);
        };
        scripted.moveItem = [this](const fs::path& source, const fs::path& destination) {
            // A move is classified by its destination's name alone. ".acme.backup-TX" is the
            // backup and "acme", without a leading dot, is the final place. The destination
            // therefore needs a non-empty file name, because its first character is read.
            const bool toBackup = destination.filename().string().find(".backup-") != std::string::npos;
            const bool toFinal = destination.filename().string().front() != '.';
            if (toFinal) {
                ++movesToFinal;
            }
            // finalMove fails just the first move into place, so the restore that follows
            // succeeds. restore fails both: the first with "cannot move into place", the second
            // with "disk gone", and the second is the one the caller gets to see as the cause.
            if ((failing == Failing::moveToBackup && toBackup) ||
                (failing == Failing::finalMove && toFinal && movesToFinal == 1) ||
                (failing == Failing::restore && toFinal)) {
                fail(toBackup ? "cannot move to backup" : movesToFinal == 1 ? "cannot move into place" : "disk gone");
            }
            live.moveItem(source, destination);
        };
        return scripted;
    }
};

// The members depend on those above them: the imports root is built from the temporary folder, and
// the scripted file system from the imports root. Changing their order would use a path before it
// is set.
struct TransactionRig {
    TemporaryDirectory temporary;
    fs::path importsRoot = temporary.path() / "raycast-imports";
    ScriptedFileSystem scripted{importsRoot};

    // Builds a new transaction on each call, with "TX" as its id. The backup of "acme" is
    // therefore ".acme.backup-TX".
    RaycastImportTransaction transaction() {
        return {.importsRoot = importsRoot, .fileSystem = scripted.fileSystem(), .makeTransactionID = [] {
                    return std::string("TX");
                }};
    }
};

const Tree previousImport = {{"acme/", ""},
                             {"acme/raycast-import.json", "old record"},
                             {"acme/raycast-preferences.json", "{\"token\":\"mine\"}"},
                             {"acme/local-storage.json", "kept"}};

// The contents are captured by value because the returned writer runs after this function has
// ended. It touches the record alone, leaving other files in staging as they were.
RaycastImportTransaction::Writer writingRecord(std::string contents) {
    return
        [contents](const fs::path& staging, const fs::path&) { writeFile(staging / "raycast-import.json", contents); };
}

} // namespace

TEST(RaycastImportTransaction, EveryFailureKeepsThePreviousImportOrNamesWhereItIs) {
    const struct Case {
        const char* name;
        bool hasPrevious;
        Failing failing;
        const char* error;
        // The full tree below the imports root. It holds no staging folder in any case, so a
        // failed replace has to clean up its own staging as well as keep the previous import.
        Tree remaining;
    } cases[] = {
        {"imports root", false, Failing::createImportsRoot, "cannot create folder", {}},
        {"first import staging", false, Failing::createStaging, "cannot create folder", {}},
        {"seed", true, Failing::seedCopy, "cannot copy", previousImport},
        {"writer", true, Failing::writer, "writer failed", previousImport},
        {"move to backup", true, Failing::moveToBackup, "cannot move to backup", previousImport},
        {"final move, first import", false, Failing::finalMove, "cannot move into place", {}},
        {"final move, restored", true, Failing::finalMove, "cannot move into place", previousImport},
        {"restore fails",
         true,
         Failing::restore,
         "Raycast import acme could not be restored automatically. The previous import remains at {backup}: disk gone",
         {{".acme.backup-TX/", ""},
          {".acme.backup-TX/raycast-import.json", "old record"},
          {".acme.backup-TX/raycast-preferences.json", "{\"token\":\"mine\"}"},
          {".acme.backup-TX/local-storage.json", "kept"}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TransactionRig rig;
        if (testCase.hasPrevious) {
            for (const auto& [name, contents] : previousImport) {
                // Keys ending in a slash stand for folders, which come into being when their files
                // are written.
                if (!name.ends_with("/")) {
                    writeFile(rig.importsRoot / name, contents);
                }
            }
        }
        rig.scripted.failing = testCase.failing;
        std::string message;
        try {
            // The writer changes the record before it throws, which proves that its edits reach
            // staging and not the import in place.
            rig.transaction().replace("acme", [&](const fs::path& staging, const fs::path&) {
                writeFile(staging / "raycast-import.json", "new record");
                if (testCase.failing == Failing::writer) {
                    throw std::runtime_error("writer failed");
                }
            });
        } catch (const std::exception& error) {
            // If replace doesn't throw, the message stays empty and the comparison below fails, so
            // a failure that is swallowed is noticed.
            message = error.what();
        }
        std::string expected = testCase.error;
        // The temporary folder differs from run to run, so the table holds a placeholder of eight
        // characters that is swapped for the real backup path here.
        if (const auto at = expected.find("{backup}"); at != std::string::npos) {
            expected.replace(at, 8, (rig.importsRoot / ".acme.backup-TX").string());
        }
        EXPECT_EQ(message, expected);
        Tree remaining = folderTree(rig.importsRoot);
        EXPECT_EQ(remaining, testCase.remaining);
    }
}

TEST(RaycastImportTransaction, RollbackFailureIsItsOwnErrorCarryingTheBackupPath) {
    TransactionRig rig;
    writeFile(rig.importsRoot / "acme" / "raycast-import.json", "old record");
    rig.scripted.failing = Failing::restore;
    try {
        // A plain runtime error would not match the catch below and would fail the test. Callers
        // can thus rely on the type to tell a lost restore from a failure that left the import in
        // place.
        rig.transaction().replace("acme", writingRecord("new record"));
        FAIL() << "the swap should fail";
    } catch (const RaycastImportTransactionError& error) {
        EXPECT_EQ(error.importID(), "acme");
        EXPECT_EQ(error.backupPath(), (rig.importsRoot / ".acme.backup-TX").string());
        EXPECT_EQ(error.underlying(), "disk gone");
    }
}

TEST(RaycastImportTransaction, SwapsTheWrittenFolderInAndKeepsWhatTheWriterLeavesAlone) {
    TransactionRig rig;
    fs::path finalSeenByWriter;
    Tree stagingSeenByWriter;
    rig.transaction().replace("acme", [&](const fs::path& staging, const fs::path& finalFolder) {
        finalSeenByWriter = finalFolder;
        stagingSeenByWriter = folderTree(staging);
        writeFile(staging / "raycast-import.json", "first record");
    });
    EXPECT_EQ(finalSeenByWriter, rig.importsRoot / "acme");
    // A first import has nothing to copy, so its writer starts with an empty staging folder.
    EXPECT_TRUE(stagingSeenByWriter.empty());
    EXPECT_EQ(folderTree(rig.importsRoot), (Tree{{"acme/", ""}, {"acme/raycast-import.json", "first record"}}));

    writeFile(rig.importsRoot / "acme" / "raycast-preferences.json", "{\"token\":\"mine\"}");
    writeFile(rig.importsRoot / "acme" / "support" / "local-storage.json", "kept");
    // The second writer finds a copy of the previous import, nested folders included. Files it
    // doesn't touch, such as the preferences, survive the swap for that reason, while the record
    // is overwritten.
    rig.transaction().replace("acme", [&](const fs::path& staging, const fs::path&) {
        stagingSeenByWriter = folderTree(staging);
        writeFile(staging / "raycast-import.json", "second record");
    });
    EXPECT_EQ(stagingSeenByWriter.at("support/local-storage.json"), "kept");
    EXPECT_EQ(folderTree(rig.importsRoot), (Tree{{"acme/", ""},
                                                 {"acme/raycast-import.json", "second record"},
                                                 {"acme/raycast-preferences.json", "{\"token\":\"mine\"}"},
                                                 {"acme/support/", ""},
                                                 {"acme/support/local-storage.json", "kept"}}));
}

TEST(RaycastImportTransaction, LeavesFoldersOfOtherTransactionsAlone) {
    TransactionRig rig;
    writeFile(rig.importsRoot / ".acme.staging-OLD" / "raycast-import.json", "crashed");
    writeFile(rig.importsRoot / ".acme.backup-OLD" / "raycast-import.json", "crashed");
    // This leftover has the id of the transaction about to run. Its stale.json must not end up in
    // the new import, so staging has to be cleared before use, while the folders ending in "OLD"
    // belong to others and stay.
    writeFile(rig.importsRoot / ".acme.staging-TX" / "stale.json", "same id");
    rig.transaction().replace("acme", writingRecord("new record"));
    EXPECT_EQ(folderTree(rig.importsRoot), (Tree{{".acme.backup-OLD/", ""},
                                                 {".acme.backup-OLD/raycast-import.json", "crashed"},
                                                 {".acme.staging-OLD/", ""},
                                                 {".acme.staging-OLD/raycast-import.json", "crashed"},
                                                 {"acme/", ""},
                                                 {"acme/raycast-import.json", "new record"}}));
}
