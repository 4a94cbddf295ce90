/*
 * Takes a one-time reading of another process's window over an X11 connection opened for the call.
 * It finds the window first, then asks for its hidden state, the active window's owner and its
 * position; a failure in one of these leaves that field at its default and does not discard the
 * others.
 */
#include "Platform/Setup/Onboarding/SettingsWindowOnScreen.hpp"

#include "Platform/X11/X11EwmhConnection.hpp"

#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace kestrovane {
namespace {

bool isHidden(X11EwmhConnection& x11, xcb_window_t window) {
    xcb_ewmh_get_atoms_reply_t states{};
    // A window whose state cannot be read counts as not hidden.
    if (xcb_ewmh_get_wm_state_reply(&x11.ewmh(), xcb_ewmh_get_wm_state(&x11.ewmh(), window), &states, nullptr) == 0) {
        return false;
    }
    bool hidden = false;
    for (std::uint32_t index = 0; index < states.atoms_len; ++index) {
        hidden = hidden || states.atoms[index] == x11.ewmh()._NET_WM_STATE_HIDDEN;
    }
    // Frees the reply that `states.atoms` points into, so it must come after the loop.
    xcb_ewmh_get_atoms_reply_wipe(&states);
    return hidden;
}

std::optional<ScreenPoint> rootOrigin(X11EwmhConnection& x11, xcb_window_t window) {
    const auto root = x11.ewmh().screens[x11.screenNumber()]->root;
    // Translates the window's own 0,0 to the root. Its plain geometry would be relative to its
    // parent, which is often a frame added by the window manager.
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(x11.connection(),
                                        xcb_translate_coordinates(x11.connection(), window, root, 0, 0), nullptr),
        &std::free);
    if (!reply) {
        return std::nullopt;
    }
    return ScreenPoint{static_cast<double>(reply->dst_x), static_cast<double>(reply->dst_y)};
}

} // namespace

std::optional<SettingsWindowOnScreen> SettingsWindowOnScreen::read(std::int32_t processIdentifier,
                                                                   const std::string& title) {
    auto x11 = X11EwmhConnection::open();
    if (!x11) {
        return std::nullopt;
    }
    const auto process = static_cast<std::uint32_t>(processIdentifier);
    auto window = x11->clientOfProcessTitled(process, title);
    if (!window) {
        // Falls back to the process alone, since a title can differ from the expected one.
        window = x11->clientOfProcess(process);
    }
    if (!window) {
        return std::nullopt;
    }
    SettingsWindowOnScreen read;
    read.hidden = isHidden(*x11, *window);
    xcb_window_t active = 0;
    if (xcb_ewmh_get_active_window_reply(&x11->ewmh(), xcb_ewmh_get_active_window(&x11->ewmh(), x11->screenNumber()),
                                         &active, nullptr) != 0) {
        const auto owner = x11->windowProcess(active);
        // A window of this process counts too, so focus on our own windows does not read as the
        // Settings being behind.
        read.inFront = owner == process || owner == static_cast<std::uint32_t>(getpid());
    }
    read.origin = rootOrigin(*x11, *window);
    return read;
}

} // namespace kestrovane
