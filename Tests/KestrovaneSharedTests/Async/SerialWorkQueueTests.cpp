/*
 * Checks that a serial queue keeps at most one job pending in its pool, runs work in submission
 * order, and finishes queued work after its own destruction.
 */
#include "KestrovaneShared/Async/SerialWorkQueue.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kestrovane;

TEST(SerialWorkQueueTests, RunsJobsInOrderWithOnePoolJobAtATime) {
    ManualWorkerPool pool;
    SerialWorkQueue queue(pool);
    std::vector<int> ran;
    // Job 3 is submitted while job 1 runs, when job 2 is already queued, hence the order 1, 2, 3.
    queue.submit([&] {
        ran.push_back(1);
        queue.submit([&] { ran.push_back(3); });
    });
    queue.submit([&] { ran.push_back(2); });
    EXPECT_EQ(pool.pendingCount(), 1U);

    pool.runAll();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

    // An emptied queue must hand the pool a new job.
    queue.submit([&] { ran.push_back(4); });
    EXPECT_EQ(pool.pendingCount(), 1U);
    pool.runAll();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(SerialWorkQueueTests, QueuedJobsRunAfterTheQueueIsDestroyed) {
    ManualWorkerPool pool;
    std::vector<int> ran;
    {
        SerialWorkQueue queue(pool);
        queue.submit([&] { ran.push_back(1); });
        queue.submit([&] { ran.push_back(2); });
    }
    pool.runAll();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}
