#include "Support/Qt/QtTestApplication.hpp"

#include "Support/ScopedEnvironment.hpp"

#include <QApplication>
#include <QDeadlineTimer>

#include <cstdlib>

#include <gtest/gtest.h>

namespace kestrovane::test {
namespace {

// The QML engines parented to the application live until the last test ends. They
// are deleted then, so the leak check at exit sees the strings their JavaScript heaps
// held as freed rather than as lost.
class QmlEngineTeardown final : public ::testing::Environment {
public:
    void TearDown() override {
        const QObjectList children = QCoreApplication::instance()->children();
        for (QObject* child : children) {
            if (child->inherits("QQmlEngine")) {
                delete child;
            }
        }
    }
};

} // namespace

void useOffscreenPlatformUnlessChosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

QApplication* qtGuiTestApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        useOffscreenPlatformUnlessChosen();
        // Never destroyed: Qt Quick cleans up after its own exit routines.
        new QApplication(argc, argv);
        ::testing::AddGlobalTestEnvironment(new QmlEngineTeardown);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

std::optional<std::string> qtOnX11Unavailable() {
    if (std::getenv("DISPLAY") == nullptr) {
        return "needs an X server (CI runs the tests under xvfb-run)";
    }
    if (QCoreApplication::instance() == nullptr) {
        ScopedEnvironment platform("QT_QPA_PLATFORM", "xcb");
        qtGuiTestApplication();
    }
    if (QGuiApplication::platformName() != "xcb") {
        return "Qt must run on X11, and this process's application runs on " +
               QGuiApplication::platformName().toStdString();
    }
    return std::nullopt;
}

bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds safetyBound) {
    const QDeadlineTimer deadline(safetyBound);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

} // namespace kestrovane::test
