/*
 * Gives tests a Qt core application and a time-limited way to run its event loop.
 */
#include "QtCoreTestApplication.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace kestrovane::testing {

void ensureQtCoreTestApplication() {
    if (QCoreApplication::instance() == nullptr) {
        // Qt keeps references to argc and argv, so they must live as long as the application.
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
}

bool processEventsUntil(const std::function<bool()>& done) {
    const QDeadlineTimer safetyBound(10'000);
    while (!done()) {
        if (safetyBound.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

} // namespace kestrovane::testing
