#include "Platform/QtMainExecutor.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace kestrovane;

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

} // namespace

TEST(QtMainExecutorTests, RunsPostsFromOtherThreadsOnTheMainThreadAndSkipsCancelledTimers) {
    application();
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
