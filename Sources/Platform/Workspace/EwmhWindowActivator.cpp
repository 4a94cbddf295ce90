#include "Platform/Workspace/EwmhWindowActivator.hpp"

#include "Platform/X11/X11EwmhConnection.hpp"

#include <cstdlib>

namespace kestrovane::EwmhWindowActivator {

bool activate(const std::vector<std::string>& classNames) {
    const auto display = X11EwmhConnection::open();
    if (!display) {
        return false;
    }
    auto& ewmh = display->ewmh();
    const int screenNumber = display->screenNumber();
    const auto target = display->clientWithClass(classNames);
    if (target) {
        // Source 2 says a pager asked, which window managers honour without
        // focus-stealing prevention; it also unminimises the window.
        xcb_ewmh_request_change_active_window(&ewmh, screenNumber, *target, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                              XCB_CURRENT_TIME, XCB_WINDOW_NONE);
        // A round trip, so the server has taken the request before the connection closes.
        std::free(
            xcb_get_input_focus_reply(display->connection(), xcb_get_input_focus(display->connection()), nullptr));
    }
    return target.has_value();
}

} // namespace kestrovane::EwmhWindowActivator
