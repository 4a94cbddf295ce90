#include "Platform/Windows/FrameScheduling.hpp"

#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "Support/ScopedEnvironment.hpp"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <gtest/gtest.h>

using namespace kestrovane;
using kestrovane::test::QtGuiTest;

namespace {

class FrameSchedulingTests : public QtGuiTest {};

// Qt reads the wait once, at a process's first frame asked for; ctest runs each test
// in a process of its own.
TEST_F(FrameSchedulingTests, AFrameAskedForIsDrawnOnTheEventLoopsNextPass) {
    drawAskedFramesWithoutWaiting();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow window;
    window.resize(120, 80);
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    window.show();
    ASSERT_TRUE(test::processEventsUntil([&] { return window.isExposed() && frames > 0; }));

    frames = 0;
    window.setColor(Qt::darkCyan);
    // Without waiting for events: Qt's own wait would leave these passes without a frame.
    for (int pass = 0; pass < 3 && frames == 0; ++pass) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(frames, 1);
}

TEST(FrameSchedulingSettingTests, AWaitTheUserSetIsKept) {
    const test::ScopedEnvironment usersWait("QT_QPA_UPDATE_IDLE_TIME", "16");
    drawAskedFramesWithoutWaiting();
    EXPECT_EQ(qEnvironmentVariable("QT_QPA_UPDATE_IDLE_TIME"), QStringLiteral("16"));
}

} // namespace
