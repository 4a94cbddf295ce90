#pragma once

#include "Platform/X11/X11EwmhConnection.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

namespace kestrovane::testing {

// Runs the event loop until `done`, up to a safety limit generous enough for a
// loaded machine; the test waits on the other process, not on the limit.
inline bool processEventsUntil(const std::function<bool()>& done, int limitMilliseconds = 10'000) {
    const QDeadlineTimer limit(limitMilliseconds);
    while (!done() && !limit.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return done();
}

// The window manager has announced itself on the root window, so a window shown
// from now on is managed rather than raced against the manager's start.
inline bool windowManagerIsRunning() {
    const auto x11 = X11EwmhConnection::open();
    if (!x11) {
        return false;
    }
    xcb_window_t checkWindow = 0;
    const auto cookie = xcb_ewmh_get_supporting_wm_check(&x11->ewmh(), x11->ewmh().screens[x11->screenNumber()]->root);
    return xcb_ewmh_get_supporting_wm_check_reply(&x11->ewmh(), cookie, &checkWindow, nullptr) != 0 && checkWindow != 0;
}

} // namespace kestrovane::testing
