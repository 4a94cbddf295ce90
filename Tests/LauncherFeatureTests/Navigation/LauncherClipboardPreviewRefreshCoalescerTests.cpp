/*
 * Exercises the merging of many preview refresh requests into one delayed refresh, on a clock the
 * tests move by hand. A request starts a 50 ms wait, later requests during that wait add nothing,
 * and cancelling or destroying the coalescer drops what is pending.
 */
#include "LauncherFeature/Navigation/LauncherClipboardPreviewRefreshCoalescer.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

struct CoalescerFixture : ::testing::Test {
    FakeClock clock;
    ManualExecutor main{clock};
    // Held by pointer so that a test can destroy it early, and declared after the executor its
    // scheduler uses, so it is also destroyed before it.
    std::unique_ptr<LauncherClipboardPreviewRefreshCoalescer> coalescer =
        std::make_unique<LauncherClipboardPreviewRefreshCoalescer>(
            LauncherClipboardPreviewRefreshCoalescer::mainExecutorScheduler(main),
            LauncherClipboardPreviewRefreshCoalescer::defaultDelay);
    int refreshes = 0;

    void iconResolved() {
        coalescer->schedulePreviewRefresh([this] { ++refreshes; });
    }
};

} // namespace

TEST_F(CoalescerFixture, BurstOfIconsRefreshesOnceFiftyMillisecondsAfterTheFirst) {
    for (int icon = 0; icon < 10; ++icon) {
        iconResolved();
        main.advance(2ms);
    }
    // The loop moved the clock 20 ms, so this reaches 49 ms after the first icon and the next step
    // 50. A wait restarted by each icon would end at 68 ms, as the last icon came at 18.
    main.advance(29ms);
    EXPECT_EQ(refreshes, 0);
    main.advance(1ms);
    EXPECT_EQ(refreshes, 1);

    main.advance(50ms);
    iconResolved();
    main.advance(50ms);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(CoalescerFixture, CancelDropsThePendingRefreshAndAllowsANewOne) {
    iconResolved();
    coalescer->cancel();
    main.advance(100ms);
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(coalescer->hasPendingRefresh());

    iconResolved();
    main.advance(50ms);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(CoalescerFixture, ARefreshThatFiresAfterCancelDoesNothing) {
    // A scheduler that ignores cancellation: the generation still keeps the stale step harmless.
    std::function<void()> step;
    LauncherClipboardPreviewRefreshCoalescer stubborn(
        [&step](std::chrono::nanoseconds, std::function<void()> action) {
            step = std::move(action);
            return [] {};
        },
        50ms);
    stubborn.schedulePreviewRefresh([this] { ++refreshes; });
    stubborn.cancel();
    step();
    EXPECT_EQ(refreshes, 0);
}

TEST_F(CoalescerFixture, DestroyingTheCoalescerCancelsItsPendingRefresh) {
    iconResolved();
    coalescer.reset();
    main.advance(100ms);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(main.pendingCount(), 0u);
}
