/*
 * Tells the window manager over Qt's X connection that a launch has finished. complete() stamps
 * the startup id on the window, has removeMessage() build the text and broadcast() cut it into
 * client messages for the root window, then flushes everything out.
 */
#include "Platform/X11/X11StartupNotification.hpp"

#include "Platform/X11/QtX11Connection.hpp"

#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace kestrovane::X11StartupNotification {
namespace {

// Waits for the server's reply and creates the atom if it does not exist yet; a failed reply gives
// XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The message travels in 20-byte client messages to the root window, the first typed
// _NET_STARTUP_INFO_BEGIN, the rest _NET_STARTUP_INFO, ending with its terminating zero.
void broadcast(xcb_connection_t* connection, xcb_window_t sender, const std::string& message) {
    const auto* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return;
    }
    const auto begin = internAtom(connection, "_NET_STARTUP_INFO_BEGIN");
    const auto more = internAtom(connection, "_NET_STARTUP_INFO");
    const std::string_view bytes(message.c_str(), message.size() + 1);
    // A message of 25 characters makes 26 bytes with its zero: 20 go out typed `begin`, 6 typed
    // `more`. One of exactly 20 characters needs a second event just for the zero.
    for (std::size_t offset = 0; offset < bytes.size(); offset += 20) {
        // Zeroed for each piece, so the unused bytes after a short last piece are zero.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = sender;
        event.type = offset == 0 ? begin : more;
        const auto piece = bytes.substr(offset, 20);
        std::memcpy(event.data.data8, piece.data(), piece.size());
        xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
}

} // namespace

std::string removeMessage(const std::string& id) {
    std::string quoted;
    for (const char character : id) {
        if (character == ' ' || character == '"' || character == '\\') {
            quoted += '\\';
        }
        quoted += character;
    }
    return "remove: ID=" + quoted;
}

void complete(QWindow& window, const std::string& id) {
    auto* connection = qtX11Connection();
    if (!connection) {
        return;
    }
    const auto windowID = static_cast<xcb_window_t>(window.winId());
    // The id is stored as 8-bit data with its length in bytes, without a terminating zero.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowID, internAtom(connection, "_NET_STARTUP_ID"),
                        internAtom(connection, "UTF8_STRING"), 8, static_cast<std::uint32_t>(id.size()), id.data());
    broadcast(connection, windowID, removeMessage(id));
    xcb_flush(connection);
}

} // namespace kestrovane::X11StartupNotification
