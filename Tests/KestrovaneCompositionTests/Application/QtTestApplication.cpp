/*
 * Gives tests a widget-capable Qt application and a time-limited way to run its event loop.
 */
#include "QtTestApplication.hpp"

#include <QApplication>
#include <QDeadlineTimer>

namespace kestrovane::testing {

void ensureQtTestApplication() {
    if (QCoreApplication::instance() == nullptr) {
        // QApplication holds on to argc and argv by reference, so they are static and outlast this
        // call.
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt Quick cleans up after its own exit routines.
        new QApplication(argc, argv);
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
