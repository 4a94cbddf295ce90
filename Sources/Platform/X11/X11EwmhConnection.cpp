#include "Platform/X11/X11EwmhConnection.hpp"

#include <cstdlib>
#include <string_view>

namespace kestrovane {

std::unique_ptr<X11EwmhConnection> X11EwmhConnection::open() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        return nullptr;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    auto opened = std::make_unique<X11EwmhConnection>(OpenKey{}, connection, screenNumber);
    if (xcb_connection_has_error(connection)) {
        return nullptr;
    }
    opened->hasAtoms_ =
        xcb_ewmh_init_atoms_replies(&opened->ewmh_, xcb_ewmh_init_atoms(connection, &opened->ewmh_), nullptr) != 0;
    return opened->hasAtoms_ ? std::move(opened) : nullptr;
}

X11EwmhConnection::X11EwmhConnection(OpenKey, xcb_connection_t* connection, int screenNumber)
    : connection_(connection), screenNumber_(screenNumber) {}

X11EwmhConnection::~X11EwmhConnection() {
    if (hasAtoms_) {
        xcb_ewmh_connection_wipe(&ewmh_);
    }
    xcb_disconnect(connection_);
}

// WM_CLASS holds two NUL-terminated strings: the instance, then the class.
std::vector<std::string> X11EwmhConnection::windowClasses(xcb_window_t window) const {
    const auto cookie = xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
    std::vector<std::string> classes;
    if (!reply) {
        return classes;
    }
    std::string_view value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    while (!value.empty()) {
        const auto end = value.find('\0');
        classes.emplace_back(value.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        value.remove_prefix(end + 1);
    }
    return classes;
}

} // namespace kestrovane
