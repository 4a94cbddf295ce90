#pragma once

#include "Platform/X11/X11EwmhConnection.hpp"

#include <chrono>
#include <thread>

namespace kestrovane::test {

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

// Waits for another process, in steps, up to a safety limit generous enough for a
// loaded machine; the last value read.
template <typename Read, typename Done> auto pollUntil(Read read, Done done) {
    auto value = read();
    for (int attempt = 0; attempt < 300 && !done(value); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        value = read();
    }
    return value;
}

} // namespace kestrovane::test
