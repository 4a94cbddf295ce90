/*
 * Checks two bridges between the launcher and its view. The key bridge passes an intent to the
 * installed handler and answers false without one. The lifecycle bridge is driven through a manual
 * executor, so a test can look at the event log before and after the next turn: focus waits for
 * that turn, while releases happen within the dismissal call itself.
 */
#include "KestrovaneShared/ManualExecutor.hpp"
#include "LauncherFeature/Scene/LauncherViewKeyBridge.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using Phase = LauncherViewLifecycleBridge::Phase;

namespace {

TEST(LauncherViewKeyBridgeTests, AnswersWithTheInstalledHandlerOrFalse) {
    LauncherViewKeyBridge bridge;
    const LauncherKeyIntent cancel = LauncherKeyIntents::Cancel{};
    EXPECT_FALSE(bridge.handle(cancel));
    bridge.installHandler(
        [](const LauncherKeyIntent& intent) { return std::holds_alternative<LauncherKeyIntents::Cancel>(intent); });
    EXPECT_TRUE(bridge.handle(cancel));
    // The answer is the handler's own: it accepts only Cancel, so Copy gives false even with a
    // handler installed.
    EXPECT_FALSE(bridge.handle(LauncherKeyIntents::Copy{}));
    bridge.removeHandler();
    EXPECT_FALSE(bridge.handle(cancel));
}

class LauncherViewLifecycleBridgeTests : public ::testing::Test {
protected:
    SignalConnection focusOwner(const std::string& name) {
        return bridge.registerFocusOwner({[this, name] { events.push_back(name + " takes focus"); },
                                          [this, name] { events.push_back(name + " releases"); }});
    }

    FakeClock clock;
    // Work posted to this executor waits until a test calls runUntilIdle.
    ManualExecutor executor{clock};
    LauncherViewLifecycleBridge bridge{executor};
    std::vector<std::string> events;
};

TEST_F(LauncherViewLifecycleBridgeTests, TheLatestFocusOwnerTakesFocusOnTheNextTurn) {
    const auto field = focusOwner("field");
    auto argument = focusOwner("argument");
    EXPECT_EQ(bridge.phase(), Phase::presented);
    bridge.beginPresentation();
    EXPECT_TRUE(events.empty());
    executor.runUntilIdle();
    EXPECT_EQ(events, std::vector<std::string>{"argument takes focus"});

    // With the latest owner gone, focus falls back to the one registered before it.
    argument.disconnect();
    events.clear();
    bridge.beginPresentation();
    executor.runUntilIdle();
    EXPECT_EQ(events, std::vector<std::string>{"field takes focus"});
}

TEST_F(LauncherViewLifecycleBridgeTests, DismissalReleasesEveryOwnerInOrderThenCompletesOnTheNextTurn) {
    const auto field = focusOwner("field");
    const auto argument = focusOwner("argument");
    bridge.prepareForDismissal([this] { events.push_back("completed"); });
    EXPECT_EQ(bridge.phase(), Phase::dismissing);
    // Both releases are logged before the executor runs; only the completion waits for it.
    EXPECT_EQ(events, (std::vector<std::string>{"field releases", "argument releases"}));
    executor.runUntilIdle();
    EXPECT_EQ(events.back(), "completed");

    bridge.beginPresentation();
    EXPECT_EQ(bridge.phase(), Phase::presented);
}

} // namespace
