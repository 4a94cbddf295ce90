/*
 * Checks when a lock file beside an extension's local storage is broken and when it is respected,
 * running a real repository on real files with only time, pausing and process lookup faked.
 * LockRig's pause advances the same clock that the lock reads, so a two second wait passes at
 * once. Each test writes the storage and an aged lock file, calls the repository, then looks at
 * what became of the files.
 */
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "Platform/Store/Runtimes/LiveLocalStorageLock.hpp"
#include "StoreFeature/Runtimes/StoreExtensionStorageRepository.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;

namespace {

constexpr pid_t livingOwner = 4100;
constexpr pid_t goneOwner = 4200;

// A repository whose lock waits on a fake clock, with process 4100 alive and 4200 gone.
struct LockRig {
    TemporaryDirectory temporary;
    FakeClock clock;
    int pauses = 0;
    std::filesystem::path file = temporary.path() / "imp" / "local-storage.json";
    // The closures below hold `this`, so a rig must stay where it was built; copying or moving it
    // would leave them on the old clock and counter.
    StoreExtensionStorageRepository repository{
        temporary.path(), std::make_shared<LiveStoreFileSystem>(),
        std::make_shared<LiveLocalStorageLock>(
            LocalStorageLockEnvironment{.now = [this] { return clock.wallNow(); },
                                        .pause =
                                            [this](std::chrono::milliseconds interval) {
                                                ++pauses;
                                                clock.advance(interval);
                                            },
                                        .processExists = [](pid_t process) { return process == livingOwner; },
                                        .ownProcess = 4000})};

    // A lock file holding `contents`, last written `age` before the fake now.
    void lock(const std::string& contents, std::chrono::seconds age) {
        const auto path = LiveLocalStorageLock::lockPath(file);
        writeFile(path, contents);
        // Set after the write, because writing stamps the file with the real time, which has no
        // tie to the fake clock.
        std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(clock.wallNow() - age));
    }
};

} // namespace

TEST(LiveLocalStorageLock, BreaksOnlyLocksWhoseOwnerIsGoneOrThatAreTooOld) {
    const struct Case {
        const char* name;
        std::string contents;
        std::chrono::seconds age;
        bool broken;
    } cases[] = {
        {"owner gone", std::to_string(goneOwner), 1s, true},
        {"owner alive", std::to_string(livingOwner), 1s, false},
        {"owner alive but held too long", std::to_string(livingOwner), 11s, true},
        {"pid not written yet", "", 1s, false},
        {"pid never written", "", 11s, true},
    };
    // Age beats a living owner, and an empty file counts as held until it is too old. A lock that
    // starts 1 s old is 3 s old when the 2 s wait ends, still short of the limit that 11 s
    // exceeds.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LockRig rig;
        writeFile(rig.file, R"({"a":"1"})");
        rig.lock(testCase.contents, testCase.age);

        if (testCase.broken) {
            rig.repository.setValue("2", "b", "imp");
            EXPECT_EQ(rig.pauses, 0);
            EXPECT_EQ(readFile(rig.file), "{\n  \"a\" : \"1\",\n  \"b\" : \"2\"\n}");
            EXPECT_FALSE(std::filesystem::exists(LiveLocalStorageLock::lockPath(rig.file)));
        } else {
            EXPECT_THROW(rig.repository.setValue("2", "b", "imp"), LocalStorageLockBusyError);
            // Every 10 ms for 2 s.
            EXPECT_EQ(rig.pauses, 200);
            // The compact text is untouched, so the refused set wrote nothing; a write would have
            // reformatted it as in the branch above.
            EXPECT_EQ(readFile(rig.file), R"({"a":"1"})");
            EXPECT_TRUE(std::filesystem::exists(LiveLocalStorageLock::lockPath(rig.file)));
        }
    }
}

TEST(LiveLocalStorageLock, ClearWaitsForTheLockToo) {
    LockRig rig;
    writeFile(rig.file, R"({"a":"1"})");
    rig.lock(std::to_string(livingOwner), 0s);

    EXPECT_THROW(rig.repository.clear("imp"), LocalStorageLockBusyError);
    EXPECT_TRUE(std::filesystem::exists(rig.file));
}
