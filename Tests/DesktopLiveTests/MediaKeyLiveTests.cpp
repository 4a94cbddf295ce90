/*
 * Presses the play key through XTest and checks that a separate fake player process reports the
 * call it got. The player is started first and must print "ready" before the forwarding service
 * starts, so it is already up when the key arrives. Its standard output is the only evidence the
 * test reads: one line for being ready, one for the call.
 */
#include "DesktopLiveTests/LiveDesktop.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "Platform/HotKeys/MediaKeys/MediaKeyForwardingLive.hpp"
#include "Platform/HotKeys/X11HotKeyGrabber.hpp"
#include "Platform/QtMainExecutor.hpp"
#include "Platform/Workspace/LinuxDesktopWorkspace.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>

// After gtest and Qt: Xlib defines macros (None, Bool) that clash with their names.
#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace kestrovane;
using namespace kestrovane::test;

// The media keys, taken by an X11 grab, reach the selected player over MPRIS.
TEST(MediaKeyLiveTests, APlayKeyReachesTheSelectedPlayerAsPlayPause) {
    if (std::getenv("DISPLAY") == nullptr || std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
        GTEST_SKIP() << "needs an X server and a session bus (run-live-test starts them)";
    }
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), &XCloseDisplay);
    ASSERT_NE(display, nullptr);
    // XTest sends keycodes, not keysyms, and 0 means that no key of the current layout carries
    // this keysym.
    const auto playKey = XKeysymToKeycode(display.get(), XF86XK_AudioPlay);
    if (playKey == 0) {
        GTEST_SKIP() << "the X server's keyboard has no media keys";
    }

    QProcess player;
    player.start(QStringLiteral(KESTROVANE_FAKE_SPOTIFY), {});
    ASSERT_TRUE(processEventsUntil([&] { return player.canReadLine(); }, otherProcessSafetyBound));
    ASSERT_EQ(player.readLine().trimmed(), "ready");

    SystemClock clock;
    QtMainExecutor main;
    InMemoryUserDefaultsStore defaults;
    // Both settings are in the store before the service is built and started, so it finds
    // forwarding switched on and a player selected.
    defaults.setBool("MediaKeyForwarding.isEnabled", true);
    defaults.setString("MediaKeyForwarding.selectedApplication", "com.spotify.client");
    LinuxDesktopWorkspace workspace;
    const auto worker = std::make_shared<ThreadWorkerPool>(1);
    auto service = makeLiveMediaKeyForwardingService(
        main, clock, defaults, MediaKeyForwardingPreferencesClient::live(defaults), workspace, worker,
        X11HotKeyGrabber::connect(main), [](const MediaKeyForwardingApplication&) {});
    service->start();

    XTestFakeKeyEvent(display.get(), playKey, True, CurrentTime);
    XTestFakeKeyEvent(display.get(), playKey, False, CurrentTime);
    // Xlib only queues the two fake events; XSync sends them and waits until the server has
    // handled them.
    XSync(display.get(), False);
    ASSERT_TRUE(processEventsUntil([&] { return player.canReadLine(); }, otherProcessSafetyBound));
    EXPECT_EQ(player.readLine().trimmed(), "called PlayPause");

    service->stop();
    player.kill();
    player.waitForFinished();
}

int main(int argc, char** argv) {
    // QProcess and the event loop need an application object, but nothing here opens a window.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
