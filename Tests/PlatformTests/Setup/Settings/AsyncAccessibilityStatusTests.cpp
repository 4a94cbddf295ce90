/*
 * Checks that questions about accessibility do not hold up the thread that asks them: the caller
 * gets the last known answer, the real call waits in a worker pool, and its result comes back
 * through the main executor. Both are driven by hand, so a test can look between the steps. The
 * order is ask, run the pool, then drain the main executor; a changed answer shows only after the
 * last of these.
 */
#include "Platform/Setup/Settings/AsyncAccessibilityStatus.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <atomic>

using namespace kestrovane;
using AccessibilityStatus = MediaKeyForwardingAccessibilityStatus;

// The window asks and is answered at once from what is known; the bus is asked
// off the UI thread, and a different answer is told when it arrives.
TEST(AsyncAccessibilityStatusTests, AnswersTheLastKnownStatusAndTellsWhenTheBusAnswersDifferently) {
    FakeClock clock;
    ManualExecutor main(clock);
    ManualWorkerPool pool;
    std::atomic<bool> isOn = true;
    std::atomic<int> reads = 0;
    std::atomic<int> switches = 0;
    AsyncAccessibilityStatus status({.accessibilityStatus =
                                         [&] {
                                             ++reads;
                                             return isOn ? AccessibilityStatus::available
                                                         : AccessibilityStatus::requiresPermission;
                                         },
                                     .requestAccessibilityPermission =
                                         [&] {
                                             ++switches;
                                             isOn = true;
                                             return AccessibilityStatus::available;
                                         },
                                     .openAccessibilitySettings = [](OnceCallable<void(bool)>) {}},
                                    pool, main);
    int changes = 0;
    const auto connection = status.statusChanged.connect([&] { ++changes; });
    const auto client = status.client();

    EXPECT_EQ(client.accessibilityStatus(), AccessibilityStatus::requiresPermission);
    EXPECT_EQ(client.accessibilityStatus(), AccessibilityStatus::requiresPermission);
    // Nothing has run the pool yet, so both answers above are the starting value,
    // requiresPermission, although isOn is already true.
    EXPECT_EQ(reads, 0);
    pool.runAll();
    EXPECT_EQ(reads, 1); // one question at a time
    main.runUntilIdle();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(client.accessibilityStatus(), AccessibilityStatus::available);

    // The ask just above queued another read. Flipping isOn before the pool runs makes that read
    // find requiresPermission, which is the second change.
    isOn = false;
    pool.runAll();
    main.runUntilIdle();
    // The request also returns the last known status at once. The switch itself happens in the
    // next pool run and brings the third change.
    EXPECT_EQ(client.requestAccessibilityPermission(), AccessibilityStatus::requiresPermission);
    pool.runAll();
    main.runUntilIdle();
    EXPECT_EQ((std::tuple{switches.load(), changes}), (std::tuple{1, 3}));
    EXPECT_EQ(client.accessibilityStatus(), AccessibilityStatus::available);
    pool.runAll();
    main.runUntilIdle();
}

// Starting the settings program may block: it runs off the UI thread, and whether it
// started comes back on the main thread.
TEST(AsyncAccessibilityStatusTests, OpeningTheSettingsAnswersOnTheMainThread) {
    FakeClock clock;
    ManualExecutor main(clock);
    ManualWorkerPool pool;
    std::atomic<int> starts = 0;
    AsyncAccessibilityStatus status({.accessibilityStatus = [] { return AccessibilityStatus::available; },
                                     .requestAccessibilityPermission = [] { return AccessibilityStatus::available; },
                                     .openAccessibilitySettings =
                                         [&](OnceCallable<void(bool)> opened) {
                                             ++starts;
                                             // This answers from inside the pool's run, so the
                                             // result has to be carried over to the main executor
                                             // before the caller sees it.
                                             opened(false);
                                         }},
                                    pool, main);
    std::vector<bool> answers;
    status.client().openAccessibilitySettings([&](bool opened) { answers.push_back(opened); });
    EXPECT_EQ(starts, 0);
    pool.runAll();
    EXPECT_EQ(starts, 1);
    // The opener has already answered by now, but its answer is still waiting in the main
    // executor.
    EXPECT_TRUE(answers.empty());
    main.runUntilIdle();
    EXPECT_EQ(answers, std::vector<bool>{false});
}
