/*
 * Steps delayed tasks, background jobs and cancellation by hand on a fake clock, so due times are
 * checked without sleeping. In the fixture the executor works from the shared clock: advance moves
 * that clock and runs what falls due, while runUntilIdle runs what was posted. The manual pool
 * holds submitted jobs until runAll, and their completions then still wait for the executor. The
 * tests after the fixture's cover token handlers, scoped cancellation, the main-thread question
 * with no executor registered, and arithmetic on the distant dates.
 */
#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Time/DistantPast.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Settle.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;
using kestrovane::test::settle;

namespace {

struct ExecutorFixture : ::testing::Test {
    // Declared before the executor because members are initialised in declaration order and the
    // executor's initialiser takes this clock.
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
};

} // namespace

TEST_F(ExecutorFixture, DebounceRunsOnlyTheLastRequestAtItsDueTime) {
    std::vector<std::string> fired;
    CancellationToken pending = main.postAfter(55ms, [&] { fired.push_back("first"); });
    main.advance(40ms);
    // Cancelled at 40 ms. Without this the first request would fire at 55 ms, in the middle of the
    // next advance.
    pending.cancel();
    pending = main.postAfter(55ms, [&] { fired.push_back("second"); });
    // The second request was posted at 40 ms and is due at 40 + 55 = 95 ms. This step stops at 94
    // ms, and one more millisecond reaches it.
    main.advance(54ms);
    EXPECT_TRUE(fired.empty());
    main.advance(1ms);
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
    EXPECT_EQ(main.pendingCount(), 0u);
}

TEST_F(ExecutorFixture, DelayedTasksRunInDueOrderWithTheClockAtTheirDueTime) {
    std::vector<std::pair<int, MonotonicTime>> runs;
    const auto start = clock.monotonicNow();
    // Posted first but due later, so running in posting order would put 2 at the front.
    main.postAfter(30ms, [&] { runs.emplace_back(2, clock.monotonicNow()); });
    main.postAfter(10ms, [&] {
        runs.emplace_back(1, clock.monotonicNow());
        // Posted while the clock stands at 10 ms, so it has to run at that time, before the clock
        // goes on to 30 ms.
        main.post([&] { runs.emplace_back(3, clock.monotonicNow()); });
    });
    // One large step passes both due times. The clock must stop at each of them on the way, and
    // end at 100 ms although nothing is left after 30 ms.
    main.advance(100ms);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], std::make_pair(1, start + 10ms));
    EXPECT_EQ(runs[1], std::make_pair(3, start + 10ms));
    EXPECT_EQ(runs[2], std::make_pair(2, start + 30ms));
    EXPECT_EQ(clock.monotonicNow(), start + 100ms);
}

TEST_F(ExecutorFixture, WallTimeCanMoveBackwardsWhileMonotonicTimeDoesNot) {
    const auto monotonic = clock.monotonicNow();
    const auto wall = clock.wallNow();
    // Code that measures durations has to use the monotonic clock, since a wall clock set back a
    // day would make them negative.
    clock.setWallTime(wall - 24h);
    EXPECT_EQ(clock.wallNow(), wall - 24h);
    EXPECT_EQ(clock.monotonicNow(), monotonic);
}

TEST_F(ExecutorFixture, BackgroundCompletionArrivesOnMainUnlessCancelled) {
    std::vector<int> delivered;
    CancellationToken kept;
    CancellationToken dropped;
    // Results and completions may own what they hold: nothing is copied on the way.
    using Owned = std::unique_ptr<int>;
    // The work yields 1 and the completion adds its own 10, which gives the 11 expected at the
    // end. The second pair would add 22 if its token did not stop it.
    runInBackground<Owned>(
        pool, main, kept, [](const CancellationToken&) { return std::make_unique<int>(1); },
        [&, base = std::make_unique<int>(10)](Owned value) { delivered.push_back(*base + *value); });
    runInBackground<Owned>(
        pool, main, dropped, [](const CancellationToken&) { return std::make_unique<int>(2); },
        [&, base = std::make_unique<int>(20)](Owned value) { delivered.push_back(*base + *value); });
    pool.runAll();
    EXPECT_TRUE(delivered.empty()) << "completions wait for the main executor";
    dropped.cancel(); // cancelled after the work finished, before delivery
    main.runUntilIdle();
    EXPECT_EQ(delivered, std::vector<int>{11});
}

TEST_F(ExecutorFixture, CancelledDelayedTaskReleasesWhatItCapturedAtOnce) {
    auto captured = std::make_shared<int>(0);
    auto pending = main.postAfter(1s, [captured] { ++*captured; });
    // One owner is the local variable, the other the copy inside the pending task.
    EXPECT_EQ(captured.use_count(), 2);
    pending.cancel();
    EXPECT_EQ(captured.use_count(), 1) << "released before its due time";
    // Passing the 1 s due time shows that the cancelled task is not run late either.
    main.advance(2s);
    EXPECT_EQ(*captured, 0);
}

TEST_F(ExecutorFixture, OnlyTheCreatingThreadOutsidePoolJobsIsTheMainThread) {
    struct Case {
        const char* caller;
        std::function<bool()> askFromCaller;
        bool expected;
    };
    // Asks the executor and the static check together. For the cases expecting false, one of the
    // two saying no is enough.
    const auto ask = [this] { return main.isCurrent() && MainThread::isCurrent(); };
    const std::vector<Case> cases = {
        {"creating thread", ask, true},
        {"task it runs",
         [&] {
             // Each answer starts as the opposite of the expected one, so a case whose task does
             // not run at all fails.
             bool answer = false;
             main.post([&] { answer = ask(); });
             main.runUntilIdle();
             return answer;
         },
         true},
        {"other thread",
         [&] {
             bool answer = true;
             std::thread([&] { answer = ask(); }).join();
             return answer;
         },
         false},
        {"manual pool job",
         [&] {
             // The job runs during runAll, called from the creating thread, yet must not count as
             // main. Code that needs the main thread is thus caught in tests without real worker
             // threads.
             bool answer = true;
             pool.submit([&] { answer = ask(); });
             pool.runAll();
             return answer;
         },
         false},
        {"task posted by a pool job",
         [&] {
             bool answer = false;
             pool.submit([&] { main.post([&] { answer = ask(); }); });
             // Both queues have to be drained: the pool job runs first and posts the task that
             // gives the answer.
             settle(main, pool);
             return answer;
         },
         true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.caller);
        EXPECT_EQ(testCase.askFromCaller(), testCase.expected);
    }
}

TEST(MainThreadTests, AnyThreadPassesWhileNoExecutorIsRegistered) {
    bool answer = false;
    // The join comes before the read, so the answer is complete and there is no race on it.
    std::thread([&] { answer = MainThread::isCurrent(); }).join();
    EXPECT_TRUE(answer);
}

TEST(CancellationTokenTests, HandlersRunOnceOnCancelOrImmediatelyWhenAlreadyCancelled) {
    CancellationToken token;
    int calls = 0;
    token.onCancel([&] { ++calls; });
    token.cancel();
    token.cancel();
    EXPECT_EQ(calls, 1);
    // A handler added after cancellation runs inside onCancel itself, which takes the count from 1
    // to 2.
    token.onCancel([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(CancellationTokenTests, ScopedCancellationCancelsThePreviousTokenOnReset) {
    CancellationToken first;
    CancellationToken second;
    {
        ScopedCancellation scoped(first);
        // Replacing the token cancels the one held before. The new one stays active until the
        // scope ends.
        scoped.reset(second);
        EXPECT_TRUE(first.isCancelled());
        EXPECT_FALSE(second.isCancelled());
    }
    EXPECT_TRUE(second.isCancelled());
}

TEST(DistantPastTests, SurvivesDateArithmeticWithoutOverflow) {
    // Fifty years are taken off to show that the constant keeps room below it. At the lowest value
    // of the type the subtraction would overflow.
    const auto earlier = distantPast - std::chrono::hours(24 * 365 * 50);
    EXPECT_LT(earlier, distantPast);
    // The default wall time is the clock's epoch, so distantPast must lie more than fifty years
    // before it.
    EXPECT_LT(distantPast + std::chrono::hours(24 * 365 * 50), WallTime{});
    EXPECT_GT(distantFuture + std::chrono::hours(24 * 365 * 50), distantFuture);
}
