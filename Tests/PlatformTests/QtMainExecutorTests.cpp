#include "Platform/QtMainExecutor.hpp"

#include "QtGuiTestApplication.hpp"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace kestrovane;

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
    worker.join();
    executor.postAfter(std::chrono::milliseconds(5), [&] {
        runs.push_back("delayed");
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // safety net only
    loop.exec();

    EXPECT_EQ(runs, (std::vector<std::string>{"posted", "delayed"}));
}
