/*
 * Checks that QtMainExecutor runs tasks on the main thread, drops cancelled timers and frees what
 * a cancelled task captured. Each test makes sure the Qt application exists, then drives the event
 * loop itself.
 */
#include "Platform/QtMainExecutor.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace kestrovane;
using kestrovane::test::qtGuiTestApplication;

TEST(QtMainExecutorTests, RunsPostsFromOtherThreadsOnTheMainThreadAndSkipsCancelledTimers) {
    qtGuiTestApplication();
    QtMainExecutor executor;
    std::vector<std::string> runs;
    QEventLoop loop;

    auto cancelled = executor.postAfter(std::chrono::milliseconds(1), [&] { runs.push_back("cancelled"); });
    cancelled.cancel();
    std::thread worker([&] {
        executor.post([&] {
            EXPECT_TRUE(executor.isCurrent());
            runs.push_back("posted");
        });
    });
    // Joining here means the post is queued before the 5 ms task is requested, which fixes the
    // order expected below.
    worker.join();
    executor.postAfter(std::chrono::milliseconds(5), [&] {
        runs.push_back("delayed");
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // safety net only
    loop.exec();

    EXPECT_EQ(runs, (std::vector<std::string>{"posted", "delayed"}));
}

TEST(QtMainExecutorTests, CancelledDelayedTaskReleasesWhatItCapturedAtOnce) {
    qtGuiTestApplication();
    struct Case {
        const char* cancelled;
        bool armsTheTimerFirst;
    };
    for (const auto& testCase : {Case{"before reaching the main thread", false}, Case{"once its timer runs", true}}) {
        SCOPED_TRACE(testCase.cancelled);
        QtMainExecutor executor;
        auto captured = std::make_shared<int>(0);
        auto pending = executor.postAfter(std::chrono::hours(1), [captured] { ++*captured; });
        if (testCase.armsTheTimerFirst) {
            // Lets the request reach the main thread, so that the cancel below meets an armed
            // timer and not a queued request.
            QCoreApplication::processEvents();
        }
        pending.cancel();
        // Only the local pointer is left: with an hour still to run, the task's copy can have gone
        // only through the cancel.
        EXPECT_EQ(captured.use_count(), 1);
    }
}
