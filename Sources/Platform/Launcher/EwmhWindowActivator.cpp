/*
 * Brings an already open window to the front by its window class, over a short-lived X11
 * connection. It lowercases the wanted names, walks the window manager's client list to the first
 * window with a matching class, and asks for that window to be activated. Without a display, a
 * client list or a match it returns false.
 */
#include "Platform/Launcher/EwmhWindowActivator.hpp"

#include "KestrovaneShared/Text.hpp"
#include "Platform/X11/X11EwmhConnection.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace kestrovane::EwmhWindowActivator {

bool activate(const std::vector<std::string>& classNames) {
    const auto display = X11EwmhConnection::open();
    if (!display) {
        return false;
    }
    auto& ewmh = display->ewmh();
    const int screenNumber = display->screenNumber();
    std::vector<std::string> wanted;
    for (const auto& name : classNames) {
        wanted.push_back(text::lowercased(name));
    }
    std::optional<xcb_window_t> target;
    xcb_ewmh_get_windows_reply_t clients;
    if (xcb_ewmh_get_client_list_reply(&ewmh, xcb_ewmh_get_client_list(&ewmh, screenNumber), &clients, nullptr)) {
        // The first match in list order wins; setting the target ends this loop as well as the
        // inner one.
        for (std::uint32_t index = 0; index < clients.windows_len && !target; ++index) {
            for (const auto& windowClass : display->windowClasses(clients.windows[index])) {
                if (std::find(wanted.begin(), wanted.end(), text::lowercased(windowClass)) != wanted.end()) {
                    target = clients.windows[index];
                    break;
                }
            }
        }
        // Frees the reply's memory, including the window array; the target is a copied id and
        // stays usable.
        xcb_ewmh_get_windows_reply_wipe(&clients);
    }
    if (target) {
        // Source 2 says a pager asked, which window managers honour without
        // focus-stealing prevention; it also unminimises the window.
        xcb_ewmh_request_change_active_window(&ewmh, screenNumber, *target, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                              XCB_CURRENT_TIME, XCB_WINDOW_NONE);
        // A round trip, so the server has taken the request before the connection closes.
        std::free(
            xcb_get_input_focus_reply(display->connection(), xcb_get_input_focus(display->connection()), nullptr));
    }
    // True means a window was found and the request sent, not that the window manager acted on it.
    return target.has_value();
}

} // namespace kestrovane::EwmhWindowActivator
