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

// How long a test waits for another process (a fixture's window, a player's answer): generous
// enough for a machine busy with other tests, which can take a program many seconds to start.
inline constexpr std::chrono::seconds otherProcessSafetyBound{30};

// Waits for another process, in steps, up to that bound; the last value read.
template <typename Read, typename Done> auto pollUntil(Read read, Done done) {
    constexpr auto step = std::chrono::milliseconds(100);
    auto value = read();
    for (auto waited = step; waited <= otherProcessSafetyBound && !done(value); waited += step) {
        std::this_thread::sleep_for(step);
        value = read();
    }
    return value;
}

} // namespace kestrovane::test
