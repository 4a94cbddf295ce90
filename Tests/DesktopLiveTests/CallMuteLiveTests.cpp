#include "CallsFeature/CallMuteControlling.hpp"
#include "DesktopLiveTests/LiveAccessibilityDesktopTest.hpp"
#include "Platform/Accessibility/AtspiAccessibilityTree.hpp"
#include "Platform/Calls/CallMuteService.hpp"
#include "Platform/X11/X11EwmhConnection.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <iostream>

// After gtest and Qt: Xlib defines macros (None, Bool) that clash with their names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace kestrovane;
using namespace kestrovane::test;

class CallMuteLiveTests : public LiveAccessibilityDesktopTest {};

namespace {

// Starts the huddle fixture and waits until the window manager has taken its window.
// A fixture whose window is not taken in time is described, ended and started once
// more: the desktop it runs on shares the machine with the other tests.
bool startManagedFixture(QProcess& fixture) {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    fixture.setProcessEnvironment(environment);
    // This thread runs no event loop to read the fixture's output, so it goes to the test's
    // own: a pipe that nobody empties would fill up and stop the fixture.
    fixture.setProcessChannelMode(QProcess::ForwardedChannels);
    for (const int attempt : {1, 2}) {
        fixture.start(QStringLiteral(KESTROVANE_SLACK_FIXTURE), {});
        if (!fixture.waitForStarted()) {
            return false;
        }
        const auto process = static_cast<std::uint32_t>(fixture.processId());
        const bool managed = pollUntil(
            [process] {
                const auto x11 = X11EwmhConnection::open();
                return x11 && x11->clientOfProcess(process).has_value();
            },
            [](bool isManaged) { return isManaged; }, otherProcessSafetyBound / 2);
        if (managed) {
            return true;
        }
        std::cerr << "start " << attempt << ": the fixture's window was not managed; the fixture is "
                  << (fixture.state() == QProcess::Running ? "running" : "gone") << " ("
                  << describeProcessOnDesktop(process) << ")\n";
        fixture.kill();
        fixture.waitForFinished();
    }
    return false;
}

} // namespace

// The live controller reads the fixture through the accessibility bus, types its
// shortcut into its window and sees the label change.
TEST_F(CallMuteLiveTests, MutesAndUnmutesAHuddleThroughTheAccessibilityBus) {
    QProcess fixture;
    ASSERT_TRUE(startManagedFixture(fixture)) << "the window manager never took the fixture's window (see above)";

    const auto controller = CallMuteService::liveController(std::make_shared<AtspiAccessibilityTree>());
    const CallMuteDeviceState ready{CallMuteDeviceState::Ready{}};
    const CallMuteDeviceState muted{CallMuteDeviceState::Muted{}};
    const auto found = pollUntil([&] { return controller->currentReport(); },
                                 [](const CallMuteReport& report) { return !report.devices.empty(); });
    ASSERT_EQ(found.devices.size(), 1U);
    EXPECT_EQ(found.devices[0].id, "slack-huddle");
    EXPECT_EQ(found.devices[0].state, ready);

    const auto mutedReport = controller->toggle();
    ASSERT_EQ(mutedReport.devices.size(), 1U);
    EXPECT_EQ(mutedReport.devices[0].state, muted);
    EXPECT_TRUE(mutedReport.isMuted);

    // The user may still hold the hot key's modifiers when the shortcut is typed.
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), &XCloseDisplay);
    ASSERT_TRUE(display);
    for (const auto modifier : {XK_Control_L, XK_Alt_L, XK_Super_L}) {
        XTestFakeKeyEvent(display.get(), XKeysymToKeycode(display.get(), modifier), True, CurrentTime);
    }
    XSync(display.get(), False);
    const auto unmutedReport = controller->toggle();
    ASSERT_EQ(unmutedReport.devices.size(), 1U);
    EXPECT_EQ(unmutedReport.devices[0].state, ready);

    fixture.kill();
    fixture.waitForFinished();
}

int main(int argc, char** argv) {
    // Core only: a GUI application would join the accessibility bus itself and
    // have to answer the very calls this thread blocks on.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
