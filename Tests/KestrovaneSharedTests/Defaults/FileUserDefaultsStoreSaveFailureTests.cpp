/*
 * Breaks the storage under a defaults store and checks what the user is told and what survives. A
 * test changes a value, then calls flush so that the save has been tried before the reports are
 * read. Failures come from a file or folder in the way, a read-only folder and a full disk. The
 * store must keep changes in memory, report a lasting failure once, and write everything when
 * saving works again.
 */
#include "KestrovaneShared/Defaults/FileUserDefaultsStore.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "Support/ManualExecutor.hpp"

#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <mutex>

using namespace kestrovane;
namespace fs = std::filesystem;

namespace {

// The reasons a store reported, collected from its writer thread.
struct Reports {
    // Guards the reasons, which the writer thread adds and the test thread takes.
    std::mutex mutex;
    std::vector<std::string> reasons;

    FileUserDefaultsStore::SaveFailureHandler handler() {
        // The handler keeps a pointer to this object, so the reports must outlive the store that
        // calls it.
        return [this](const std::string& reason) {
            std::lock_guard lock(mutex);
            reasons.push_back(reason);
        };
    }
    std::vector<std::string> taken() {
        std::lock_guard lock(mutex);
        // Takes the reasons and leaves the list empty, so each check sees only what came since the
        // last one.
        return std::exchange(reasons, {});
    }
};

class FileUserDefaultsStoreSaveFailureTests : public ::testing::Test {
protected:
    void SetUp() override {
        Logger::setSink([](LogLevel, std::string_view, std::string_view) {});
    }
    void TearDown() override { Logger::setSink({}); }

    kestrovane::test::TemporaryDirectory temporary;
    // Built from the members above it, so the order of these declarations matters.
    fs::path folder = temporary.path() / "config" / "kestrovane";
    fs::path file = folder / "defaults.json";
    FakeClock clock;
    Reports reports;
};

TEST_F(FileUserDefaultsStoreSaveFailureTests, FailedSavesAreToldOnceKeptInMemoryAndWrittenAtQuit) {
    struct Case {
        const char* name;
        std::function<void()> breakStorage;
        std::function<void()> repair;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a folder where the file should be",
         [&] {
             // The folder takes the file's own name, so a finished save cannot be put in its
             // place.
             fs::remove(file);
             fs::create_directory(file);
         },
         [&] { fs::remove(file); }, "a folder is in the way of the file"},
        {"a file where the folder should be",
         [&] {
             fs::remove_all(folder);
             kestrovane::test::writeFile(folder, "in the way");
         },
         [&] { fs::remove(folder); }, "a file is in the way of its folder"},
    };
    for (const auto& item : cases) {
        fs::remove_all(temporary.path() / "config");
        {
            FileUserDefaultsStore store(file, clock);
            store.setSaveFailureHandler(reports.handler());
            store.setString("kept", "old");
            // Makes sure a good file exists first, so the failure comes from the breakage and not
            // from the first write.
            store.flush();
            item.breakStorage();
            store.setString("kept", "new");
            store.flush();
            // A second failed save with the same cause. The list checked below must still hold one
            // reason.
            store.setBool("second", true);
            store.flush();
            EXPECT_EQ(reports.taken(), std::vector<std::string>{item.reason}) << item.name;
            EXPECT_EQ(store.stringValue("kept"), "new") << item.name;
            // Nothing is changed or flushed after the repair, so the values can reach the disk
            // only through the store's destructor.
            item.repair();
        }
        const FileUserDefaultsStore reread(file, clock);
        EXPECT_EQ(reread.stringValue("kept"), "new") << item.name;
        EXPECT_EQ(reread.boolValue("second"), true) << item.name;
    }
}

TEST_F(FileUserDefaultsStoreSaveFailureTests, TheNextChangeWritesEverythingAndARecurringFailureIsToldAgain) {
    FileUserDefaultsStore store(file, clock);
    store.setSaveFailureHandler(reports.handler());
    store.setInteger("first", 1);
    store.flush();
    // A folder in place of the file makes the save of "second" fail.
    fs::remove(file);
    fs::create_directory(file);
    store.setInteger("second", 2);
    store.flush();
    fs::remove(file);
    // This save succeeds and must also carry "second". The success also ends the first failure, so
    // the next one counts as new.
    store.setInteger("third", 3);
    store.flush();
    EXPECT_EQ(FileUserDefaultsStore(file, clock).integerValue("second"), 2);
    fs::remove(file);
    fs::create_directory(file);
    store.setInteger("fourth", 4);
    store.flush();
    EXPECT_EQ(reports.taken(),
              (std::vector<std::string>{"a folder is in the way of the file", "a folder is in the way of the file"}));
}

TEST_F(FileUserDefaultsStoreSaveFailureTests, AReadOnlyFolderIsTold) {
    // Permission bits do not stop root from writing, so the save would succeed and nothing would
    // be reported.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders; the folder-in-the-way cases cover this path";
    }
    FileUserDefaultsStore store(file, clock);
    store.setSaveFailureHandler(reports.handler());
    store.setBool("a", true);
    store.flush();
    // Reading and entering stay allowed. Without the write bit no file can be created or renamed
    // in the folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    store.setBool("a", false);
    store.flush();
    // Restored before the check, so that files in the folder can be created and deleted again when
    // the test ends.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(reports.taken(), std::vector<std::string>{"the folder may not be written to"});
}

// In a child with its own mount namespace, a 16 KiB tmpfs fills up: the old file
// stays whole, the user is told, and a smaller change fits again.
int fillTinyFileSystem(const fs::path& mountPoint) {
    // Mounts are made private first, so the tmpfs does not spread to the parent's namespace. A
    // refusal of any step returns 77, which the test takes as a skip.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0) {
        return 77;
    }
    Logger::setSink([](LogLevel, std::string_view, std::string_view) {});
    const FakeClock clock;
    Reports reports;
    const auto file = mountPoint / "defaults.json";
    {
        FileUserDefaultsStore store(file, clock);
        store.setSaveFailureHandler(reports.handler());
        store.setString("small", "kept");
        store.flush();
        // 64 KiB cannot fit into 16 KiB, so this save fails partway. The file on disk must still
        // hold the earlier "small".
        store.setString("large", std::string(64 * 1024, 'x'));
        store.flush();
        if (FileUserDefaultsStore(file, clock).stringValue("small") != "kept" ||
            reports.taken() != std::vector<std::string>{"the disk is full"}) {
            return 1;
        }
        // Without the large value the contents fit again.
        store.remove("large");
        store.flush();
    }
    // Read after the store is gone. The codes tell the steps apart: 1 for the full disk, 2 for the
    // save after it, 0 for success.
    return FileUserDefaultsStore(file, clock).stringValue("small") == "kept" ? 0 : 2;
}

TEST_F(FileUserDefaultsStoreSaveFailureTests, AFullDiskKeepsTheOldFileAndIsTold) {
    const auto mountPoint = temporary.path() / "tiny";
    fs::create_directory(mountPoint);
    // The child takes the namespace change and the mount with it, and the test process keeps its
    // own view.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Leaves through _exit, so the child does not go on running tests or the parent's exit
    // handlers.
    if (child == 0) {
        ::_exit(fillTinyFileSystem(mountPoint));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself. A crash by signal fails here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "this environment cannot mount a private tmpfs";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
