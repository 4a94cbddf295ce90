/*
 * Checks how the launcher panel's frame is kept in user defaults and when it is written. The
 * repository tests turn a stored rectangle string into a frame and back against an in-memory
 * store. The persistence tests send frame changes to a coordinator, advance a fake clock through
 * the executor and record what reaches the store, so delays are checked to the millisecond without
 * real waiting.
 */
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "LauncherFeature/Panel/LauncherPanelFramePersistenceCoordinator.hpp"
#include "LauncherFeature/Panel/LauncherPanelFrameRepository.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

constexpr ScreenSize preferredSize{690, 545};

// A width half a point off still passes, and the stored 690.5 comes back unrounded; a height one
// point off or a width ten off gives nullopt.
TEST(LauncherPanelFrameRepositoryTests, RestoresOnlyRectanglesOfThePanelsSize) {
    struct Case {
        std::string stored;
        std::optional<ScreenRect> expected;
    };
    const std::vector<Case> cases = {
        {"{{375, 207.5}, {690, 545}}", ScreenRect{375, 207.5, 690, 545}},
        {"{{10, 20}, {690.5, 545}}", ScreenRect{10, 20, 690.5, 545}},
        {"{{10, 20}, {700, 545}}", std::nullopt},
        {"{{10, 20}, {690, 546}}", std::nullopt},
        {"{{10, 20}, {0, 0}}", std::nullopt},
        {"not a rectangle", std::nullopt},
    };
    for (const auto& item : cases) {
        InMemoryUserDefaultsStore defaults;
        defaults.setString("LauncherPanelFrame", item.stored);
        EXPECT_EQ(LauncherPanelFrameRepository(defaults, preferredSize).load(), item.expected) << item.stored;
    }
    InMemoryUserDefaultsStore empty;
    EXPECT_EQ(LauncherPanelFrameRepository(empty, preferredSize).load(), std::nullopt);
}

TEST(LauncherPanelFrameRepositoryTests, SavesPositiveFramesAsRectangleStrings) {
    InMemoryUserDefaultsStore defaults;
    const LauncherPanelFrameRepository repository(defaults, preferredSize);
    // A frame of zero width must leave the key absent, not overwrite it with a rectangle that load
    // would refuse.
    repository.save({0, 0, 0, 545});
    EXPECT_FALSE(defaults.contains("LauncherPanelFrame"));
    repository.save({375, 207.5, 690, 545});
    EXPECT_EQ(defaults.stringValue("LauncherPanelFrame"), "{{375, 207.5}, {690, 545}}");
}

class LauncherPanelFramePersistenceTests : public ::testing::Test {
protected:
    LauncherPanelFramePersistenceTests() {
        // Reads the key back on each change signal, so writes gains one entry per store change, an
        // empty string if the key is missing.
        connection = defaults.changed().connect(
            [this](const std::string&) { writes.push_back(defaults.stringValue("LauncherPanelFrame").value_or("")); });
    }

    FakeClock clock;
    ManualExecutor executor{clock};
    InMemoryUserDefaultsStore defaults;
    std::vector<std::string> writes;
    SignalConnection connection;
    // Declared last because it works on the executor and the defaults, which must exist before it
    // and outlive it.
    LauncherPanelFramePersistenceCoordinator coordinator{LauncherPanelFrameRepository(defaults, preferredSize),
                                                         executor};
};

// The delay runs from the first change, and later changes only replace the frame: moves at 0, 50
// and 100 ms are written at 180 ms, holding {3, 3}.
TEST_F(LauncherPanelFramePersistenceTests, ABurstOfMovesWritesTheLastFrameOnceAfterTheDelay) {
    coordinator.frameDidChange({1, 1, 690, 545});
    executor.advance(50ms);
    coordinator.frameDidChange({2, 2, 690, 545});
    executor.advance(50ms);
    coordinator.frameDidChange({3, 3, 690, 545});
    executor.advance(79ms);
    EXPECT_TRUE(writes.empty());
    executor.advance(1ms);
    EXPECT_EQ(writes, std::vector<std::string>{"{{3, 3}, {690, 545}}"});
    EXPECT_FALSE(coordinator.isSaveScheduled());

    coordinator.frameDidChange({4, 4, 690, 545});
    executor.advance(180ms);
    EXPECT_EQ(writes.size(), 2U);
    EXPECT_EQ(writes.back(), "{{4, 4}, {690, 545}}");
}

TEST_F(LauncherPanelFramePersistenceTests, CancelDropsTheScheduledSaveAndTheNextChangeSchedulesAfresh) {
    coordinator.frameDidChange({1, 1, 690, 545});
    executor.advance(100ms);
    coordinator.cancel();
    executor.advance(500ms);
    EXPECT_TRUE(writes.empty());

    coordinator.frameDidChange({5, 5, 690, 545});
    // The full 180 ms count again from this change; the 100 ms that ran before the cancel are not
    // credited.
    executor.advance(179ms);
    EXPECT_TRUE(writes.empty());
    executor.advance(1ms);
    EXPECT_EQ(writes, std::vector<std::string>{"{{5, 5}, {690, 545}}"});
}

} // namespace
