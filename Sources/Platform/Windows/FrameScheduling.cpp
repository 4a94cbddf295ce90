/*
 * Sets Qt's update idle time to zero through the process environment, unless the variable exists
 * already, even empty.
 */
#include "Platform/Windows/FrameScheduling.hpp"

#include <QtGlobal>

namespace kestrovane {

void drawAskedFramesWithoutWaiting() {
    constexpr const char* idleTime = "QT_QPA_UPDATE_IDLE_TIME";
    if (!qEnvironmentVariableIsSet(idleTime)) {
        qputenv(idleTime, "0");
    }
}

} // namespace kestrovane
