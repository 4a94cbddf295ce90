#include "LauncherFeature/Views/LauncherResultsFrame.hpp"
#include "Support/LogCapture.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "ViewsTestSupport.hpp"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

std::vector<std::string> drawnLines(const test::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) {
        if (line.message.starts_with("launcher.results.drawn")) {
            lines.push_back(line.message);
        }
    }
    return lines;
}

// A frame asked for before a list arrived can be drawn before the scene's rebuild of
// that list, a task posted as it arrived, has run: it shows the old list, so it is
// not the one timed.
TEST(LauncherResultsFrameTests, TimesTheFirstFrameDrawnAfterTheListsRebuild) {
    ViewsTestSupport::viewsTestApplication();
    QQuickWindow window;
    window.resize(200, 100);
    QQuickItem view(window.contentItem());
    Signal<> arrivals;
    LauncherResultsFrame frame(
        arrivals, [] { return std::size_t{3}; }, view);
    window.show();
    ASSERT_TRUE(test::processEventsUntil([&] { return window.isExposed(); }));
    test::LogCapture log;

    arrivals.emit();
    Q_EMIT window.frameSwapped(); // drawn before the rebuild
    EXPECT_TRUE(drawnLines(log).empty());

    // The frame asked for at the arrival, drawn once the tasks posted with it ran.
    ASSERT_TRUE(test::processEventsUntil([&] { return !drawnLines(log).empty(); }));
    ASSERT_EQ(drawnLines(log).size(), 1U);
    EXPECT_NE(drawnLines(log).front().find("rows=3"), std::string::npos) << drawnLines(log).front();
}

TEST(LauncherResultsFrameTests, AListArrivingWhileTheWindowIsHiddenIsNotTimed) {
    ViewsTestSupport::viewsTestApplication();
    QQuickWindow window;
    QQuickItem view(window.contentItem());
    Signal<> arrivals;
    LauncherResultsFrame frame(
        arrivals, [] { return std::size_t{1}; }, view);
    test::LogCapture log;

    arrivals.emit();
    QCoreApplication::processEvents();
    Q_EMIT window.frameSwapped();
    EXPECT_TRUE(drawnLines(log).empty());
}

} // namespace
