#include "DesktopLiveTests/LiveDesktop.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "Platform/Pasteboard/QtPasteboard.hpp"
#include "Platform/QtMainExecutor.hpp"
#include "Platform/Shell/Panel/LauncherPanel.hpp"
#include "Platform/Store/Runtimes/LiveExtensionRuntimePasteboardClient.hpp"
#include "Platform/X11/X11EwmhConnection.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>

#include <cstdlib>

using namespace kestrovane;
using namespace kestrovane::test;

// The panel remembers the window the user came from when it shows; pasting puts
// the text on the desktop clipboard, hides the panel and types Ctrl+V into that
// window, where the text lands.
TEST(PasteLiveTests, PastedTextLandsInTheWindowThatWasActiveBeforeThePanel) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X server with a window manager (run-live-test starts them)";
    }
    ASSERT_TRUE(processEventsUntil(&windowManagerIsRunning, otherProcessSafetyBound))
        << "the window manager did not start";

    QProcess fixture;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    fixture.setProcessEnvironment(environment);
    fixture.start(QStringLiteral(KESTROVANE_PASTE_TARGET_FIXTURE), {});
    ASSERT_TRUE(fixture.waitForStarted());
    const auto fixtureProcess = static_cast<std::int32_t>(fixture.processId());
    // Managed windows are focused when they map: the fixture is where the user works.
    const auto fixtureIsActive = [&] {
        const auto x11 = X11EwmhConnection::open();
        xcb_window_t active = XCB_WINDOW_NONE;
        return x11 &&
               xcb_ewmh_get_active_window_reply(
                   &x11->ewmh(), xcb_ewmh_get_active_window(&x11->ewmh(), x11->screenNumber()), &active, nullptr) &&
               x11->windowProcess(active) == static_cast<std::uint32_t>(fixtureProcess);
    };
    ASSERT_TRUE(processEventsUntil(fixtureIsActive, otherProcessSafetyBound))
        << "the fixture's window did not become active (" << describeProcessOnDesktop(fixtureProcess)
        << "); it wrote: " << fixture.readAllStandardError().toStdString();

    LauncherPanel panel(ScreenSize{.width = 400, .height = 200});
    panel.show();
    EXPECT_EQ(panel.previousApplicationProcess(), fixtureProcess);

    QtMainExecutor main;
    ThreadWorkerPool workers(1);
    QtPasteboard pasteboard;
    const auto client = liveExtensionRuntimePasteboardClient({
        .pasteboard = pasteboard,
        .main = main,
        .workers = workers,
        .hidePanel =
            [&panel](OnceCallable<void()> hidden) {
                panel.hide();
                hidden();
            },
        .previousApplicationProcess = [&panel] { return panel.previousApplicationProcess(); },
        .postPasteKeys = &postPasteKeysToProcess,
    });
    bool pasted = false;
    client.pasteText("pasted from the launcher", [&](bool landed) { pasted = landed; });

    QByteArray typed;
    // The event loop keeps running while the fixture reads the clipboard this process owns.
    EXPECT_TRUE(processEventsUntil(
        [&] {
            typed += fixture.readAllStandardOutput();
            return pasted && typed.contains("text: pasted from the launcher\n");
        },
        otherProcessSafetyBound))
        << "the fixture saw: " << typed.toStdString() << " (" << describeProcessOnDesktop(fixtureProcess) << ")";
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(pasteboard.readString(), "pasted from the launcher") << "the text stays on the clipboard";

    fixture.kill();
    fixture.waitForFinished();
}

int main(int argc, char** argv) {
    // The clipboard and the panel must be the X server's, not offscreen stand-ins.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
