#include "QtGuiTestApplication.hpp"

#include <QApplication>

namespace kestrovane {

QApplication* qtGuiTestApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt Quick's controls clean up after their own exit routines.
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace kestrovane
