/*
 * Takes the import lock on a temporary folder in both ways: acquire makes the folder and its lock
 * file, while tryAcquire reports the state and leaves a missing folder missing. The hold that
 * comes back owns the lock, so resetting it is the release.
 */
#include "Platform/Store/Import/LiveRaycastImportLock.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace fs = std::filesystem;
using Attempt = RaycastImportLock::Attempt;

TEST(LiveRaycastImportLock, TryingWithoutAnImportsFolderCreatesNothing) {
    TemporaryDirectory temporary;
    const auto importsFolder = temporary.path() / "raycast-imports";
    const LiveRaycastImportLock lock;

    const auto [attempt, hold] = lock.tryAcquire(importsFolder);

    EXPECT_EQ(attempt, Attempt::noImportsFolder);
    EXPECT_EQ(hold, nullptr);
    EXPECT_FALSE(fs::exists(importsFolder));
}

TEST(LiveRaycastImportLock, AnotherHolderIsBusyUntilTheFirstReleases) {
    TemporaryDirectory temporary;
    const auto importsFolder = temporary.path() / "raycast-imports";
    const LiveRaycastImportLock lock;

    auto first = lock.acquire(importsFolder);
    EXPECT_TRUE(fs::exists(LiveRaycastImportLock::lockFile(importsFolder)));
    EXPECT_EQ((fs::status(importsFolder).permissions() & fs::perms::all), fs::perms::owner_all);
    // Asked through the same object in the same process, and still busy: the lock belongs to the
    // hold, not to whoever asks.
    EXPECT_EQ(lock.tryAcquire(importsFolder).first, Attempt::busy);

    first.reset();
    const auto [attempt, hold] = lock.tryAcquire(importsFolder);
    EXPECT_EQ(attempt, Attempt::acquired);
    EXPECT_NE(hold, nullptr);
}
