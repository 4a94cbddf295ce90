#pragma once

#include "DesktopLiveTests/LiveDesktop.hpp"
#include "Platform/Accessibility/DesktopAccessibilitySetting.hpp"

#include <gtest/gtest.h>

#include <QProcess>

#include <cstdlib>

namespace kestrovane::test {

// A test on the live desktop that reads other programs through the accessibility bus:
// it needs an X server with a window manager and a session bus, and keeps the desktop's
// accessibility switched on while it runs.
class LiveAccessibilityDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr || std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
            GTEST_SKIP() << "needs an X server with a window manager and a session bus (run-live-test starts them)";
        }
        ASSERT_TRUE(accessibility_.switchOn()) << "the accessibility bus launcher did not switch on";
        ASSERT_TRUE(pollUntil(&windowManagerIsRunning, [](bool running) { return running; }))
            << "the window manager did not start";
    }

private:
    DesktopAccessibilitySetting accessibility_;
};

// Starts a Qt program as a desktop whose accessibility is switched on starts every program:
// with Qt's accessibility bridge on, drawing on the X server.
inline void startOnTheAccessibilityBus(QProcess& process, const QString& program) {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(program, {});
}

} // namespace kestrovane::test
