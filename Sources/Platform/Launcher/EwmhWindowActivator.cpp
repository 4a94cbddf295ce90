#include "Platform/Launcher/EwmhWindowActivator.hpp"

#include "KestrovaneShared/Text.hpp"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace kestrovane::EwmhWindowActivator {

namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// WM_CLASS holds two NUL-terminated strings: the instance, then the class.
std::vector<std::string> windowClasses(xcb_connection_t* connection, xcb_window_t window) {
    const auto cookie = xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    std::vector<std::string> classes;
    if (!reply) {
        return classes;
    }
    const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
    std::string_view value(data, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    while (!value.empty()) {
        const auto end = value.find('\0');
        classes.push_back(text::lowercased(value.substr(0, end)));
        if (end == std::string_view::npos) {
            break;
        }
        value.remove_prefix(end + 1);
    }
    return classes;
}

} // namespace

bool activate(const std::vector<std::string>& classNames) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        return false;
    }
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(connection.get())) {
        return false;
    }
    xcb_ewmh_connection_t ewmh;
    if (!xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection.get(), &ewmh), nullptr)) {
        return false;
    }
    std::vector<std::string> wanted;
    for (const auto& name : classNames) {
        wanted.push_back(text::lowercased(name));
    }
    std::optional<xcb_window_t> target;
    xcb_ewmh_get_windows_reply_t clients;
    if (xcb_ewmh_get_client_list_reply(&ewmh, xcb_ewmh_get_client_list(&ewmh, screenNumber), &clients, nullptr)) {
        for (std::uint32_t index = 0; index < clients.windows_len && !target; ++index) {
            for (const auto& windowClass : windowClasses(connection.get(), clients.windows[index])) {
                if (std::find(wanted.begin(), wanted.end(), windowClass) != wanted.end()) {
                    target = clients.windows[index];
                    break;
                }
            }
        }
        xcb_ewmh_get_windows_reply_wipe(&clients);
    }
    if (target) {
        // Source 2 says a pager asked, which window managers honour without
        // focus-stealing prevention; it also unminimises the window.
        xcb_ewmh_request_change_active_window(&ewmh, screenNumber, *target, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                              XCB_CURRENT_TIME, XCB_WINDOW_NONE);
        // A round trip, so the server has taken the request before the connection closes.
        std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
    }
    xcb_ewmh_connection_wipe(&ewmh);
    return target.has_value();
}

} // namespace kestrovane::EwmhWindowActivator
