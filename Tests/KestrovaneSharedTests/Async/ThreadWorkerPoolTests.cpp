/*
 * Runs the worker pool on real threads and checks how they start, end and drain the queue. Blocked
 * jobs make the thread count predictable, and joins, promises and the pool's destructor mark when
 * work is done.
 */
#include "KestrovaneShared/Async/WorkerPool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace kestrovane {
namespace {

TEST(ThreadWorkerPoolTests, RunsEveryJobBeforeItIsDestroyed) {
    std::atomic<int> done = 0;
    {
        ThreadWorkerPool pool(3);
        // A hundred jobs for three threads can leave a backlog at the end of the scope, which the
        // destructor must finish.
        for (int index = 0; index < 100; ++index) {
            pool.submit([&] { ++done; });
        }
    }
    EXPECT_EQ(done.load(), 100);
}

TEST(ThreadWorkerPoolTests, StartsAThreadOnlyWhenEveryThreadIsBusyAndNoMoreThanItsMaximum) {
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> done = 0;
    // Declared after the counter and the future, so the pool is destroyed before what its jobs
    // use.
    ThreadWorkerPool pool(3);
    EXPECT_EQ(pool.threadCount(), 0U);
    const std::vector<std::size_t> expectedCounts = {1, 2, 3, 3, 3};
    for (const auto expected : expectedCounts) {
        // Each job blocks until release, so no thread becomes idle: the first three submissions
        // start one each and the last two wait in the queue.
        pool.submit([&done, released] {
            released.wait();
            ++done;
        });
        EXPECT_EQ(pool.threadCount(), expected);
    }
    release.set_value();
    std::promise<void> last;
    pool.submit([&last] { last.set_value(); });
    last.get_future().wait();
    EXPECT_LE(pool.threadCount(), 3U);
}

TEST(ThreadWorkerPoolTests, IdleThreadsEndAndLaterJobsStillRun) {
    std::atomic<int> done = 0;
    {
        // Threads end the moment the queue is empty, so jobs keep arriving while
        // threads end: none may be lost.
        ThreadWorkerPool pool(3, 0ms);
        std::vector<std::thread> submitters;
        for (int submitter = 0; submitter < 4; ++submitter) {
            submitters.emplace_back([&pool, &done] {
                for (int index = 0; index < 500; ++index) {
                    pool.submit([&done] { ++done; });
                }
            });
        }
        for (auto& submitter : submitters) {
            submitter.join();
        }
        // Once no thread is left, the next job can run only if submit starts a new one.
        while (pool.threadCount() != 0) {
            std::this_thread::yield();
        }
        std::promise<void> later;
        pool.submit([&later] { later.set_value(); });
        later.get_future().wait();
    }
    EXPECT_EQ(done.load(), 2000);
}

} // namespace
} // namespace kestrovane
