/*
 * Sends window hints, activation and focus requests to the X server, and reads back the active
 * window's process and the text of a key. Each public function starts from Qt's connection and
 * gives up when there is none. Requests that change something are buffered by xcb, so they end
 * with a flush; the queries wait for their replies instead. Atom names are resolved once in Atoms,
 * and both property reads go through cardinalProperty().
 */
#include "Platform/Shell/Panel/X11PanelWindow.hpp"

#include "Platform/X11/QtX11Connection.hpp"

#include <QString>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace kestrovane::X11PanelWindow {
namespace {

// The desktop number by which EWMH means all desktops at once.
constexpr std::uint32_t allDesktops = 0xFFFFFFFF;
// The source field of an activation request: 1 for a normal application, 2 for a pager, which acts
// directly for the user.
constexpr std::uint32_t sourceApplication = 1;
constexpr std::uint32_t sourcePager = 2;

// The root window holds _NET_ACTIVE_WINDOW and is where messages to the window manager are sent.
xcb_window_t rootWindow(xcb_connection_t* connection) {
    const auto* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The EWMH atoms the panel uses, interned once for Qt's connection, which lives as
// long as the application.
struct Atoms {
    // of() fills these fields by position, so their order must match its list of names.
    xcb_atom_t wmDesktop;
    xcb_atom_t wmState;
    xcb_atom_t skipTaskbar;
    xcb_atom_t skipPager;
    xcb_atom_t activeWindow;
    xcb_atom_t wmPid;

    static const Atoms& of(xcb_connection_t* connection) {
        // Built by the first call; later calls get the same atoms whatever connection they pass.
        static const Atoms atoms = [connection] {
            constexpr std::array<std::string_view, 6> names = {
                "_NET_WM_DESKTOP",          "_NET_WM_STATE",      "_NET_WM_STATE_SKIP_TASKBAR",
                "_NET_WM_STATE_SKIP_PAGER", "_NET_ACTIVE_WINDOW", "_NET_WM_PID"};
            std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
            // All requests go out before the first reply is awaited, which costs about one round
            // trip instead of six. The 0 lets the server create a name it does not know yet.
            for (std::size_t index = 0; index < names.size(); ++index) {
                cookies[index] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(names[index].size()),
                                                 names[index].data());
            }
            std::array<xcb_atom_t, names.size()> values{};
            for (std::size_t index = 0; index < names.size(); ++index) {
                // xcb replies are allocated with malloc and belong to the caller, hence std::free.
                // A failed request leaves that atom as XCB_ATOM_NONE.
                std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
                    xcb_intern_atom_reply(connection, cookies[index], nullptr), &std::free);
                values[index] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
            }
            return Atoms{values[0], values[1], values[2], values[3], values[4], values[5]};
        }();
        return atoms;
    }
};

// The first 32-bit value of a window's property, when it has one.
std::optional<std::uint32_t> cardinalProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                              xcb_atom_t type) {
    // Offset 0 and length 1 count 32-bit units, so at most four bytes come back.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1), nullptr),
        &std::free);
    // An absent property comes back with format 0, and one of another type with no bytes; both
    // must be refused before the value is read.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
        return std::nullopt;
    }
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// Keysyms of Latin-1 characters equal their code points; others carry theirs above 0x1000000.
std::optional<char32_t> characterOfKeysym(xcb_keysym_t keysym) {
    // The gap from 0x7F to 0x9F keeps control codes out. Keysym 0x61 passes and is "a".
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) {
        return static_cast<char32_t>(keysym);
    }
    // Keysym 0x1000430 gives 0x430, a Cyrillic letter; the upper bound gives 0x10FFFF, the last
    // Unicode code point.
    if (keysym >= 0x1000100 && keysym <= 0x110FFFF) {
        return static_cast<char32_t>(keysym - 0x1000000);
    }
    return std::nullopt;
}

} // namespace

void applyDesktopHints(const QWindow& window) {
    auto* connection = qtX11Connection();
    if (!connection) {
        return;
    }
    const auto& atoms = Atoms::of(connection);
    // winId() creates the native window if there is none yet, so the hints can be set before the
    // first showing.
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms.wmDesktop, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    // Set on the withdrawn window; Qt adds its own states to these when it maps it.
    const std::array<xcb_atom_t, 2> states = {atoms.skipTaskbar, atoms.skipPager};
    // Replace mode discards the states already listed, so both have to go in one request.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms.wmState, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

void requestActivation(const QWindow& window, std::optional<std::uint32_t> userTimestamp) {
    auto* connection = qtX11Connection();
    if (!connection) {
        return;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = Atoms::of(connection).activeWindow;
    // A key press at time 5000 sends source 1 with 5000; without a time the message carries source
    // 2 and XCB_CURRENT_TIME, which is 0.
    message.data.data32[0] = userTimestamp ? sourceApplication : sourcePager;
    message.data.data32[1] = userTimestamp.value_or(XCB_CURRENT_TIME);
    // The place for the requester's own active window; none is named.
    message.data.data32[2] = XCB_WINDOW_NONE;
    // The message names the panel's window but goes to the root, where these masks deliver it to
    // the window manager.
    xcb_send_event(connection, 0, rootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

bool focus(const QWindow& window) {
    auto* connection = qtX11Connection();
    if (!connection) {
        return false;
    }
    // Should the window stop being viewable, focus falls back to its parent. The server rejects
    // the request for a window that is not viewable yet, so it has to be shown first.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection);
    // Says that the request was sent, not that the focus has moved.
    return true;
}

std::optional<std::int32_t> activeWindowProcess() {
    auto* connection = qtX11Connection();
    if (!connection) {
        return std::nullopt;
    }
    const auto& atoms = Atoms::of(connection);
    const auto window = cardinalProperty(connection, rootWindow(connection), atoms.activeWindow, XCB_ATOM_WINDOW);
    // A window manager reports "no active window" as window 0, which must not be queried.
    if (!window || *window == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    // The window may close between the two reads; the failed reply then ends as no process.
    const auto process = cardinalProperty(connection, *window, atoms.wmPid, XCB_ATOM_CARDINAL);
    // Zero names no process, and a value above INT32_MAX would turn negative in the signed result.
    if (!process || *process == 0 || *process > static_cast<std::uint32_t>(INT32_MAX)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*process);
}

std::optional<std::string> unmodifiedKeyText(std::uint32_t keycode) {
    auto* connection = qtX11Connection();
    // X key codes fit in one byte. Without this check the cast below would turn 294 into 38 and
    // report another key.
    if (!connection || keycode == 0 || keycode > 255) {
        return std::nullopt;
    }
    // Read afresh for each press, so a changed keyboard layout is seen at once.
    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(xcb_key_symbols_alloc(connection),
                                                                                &xcb_key_symbols_free);
    if (!symbols) {
        return std::nullopt;
    }
    // Column 0 of the mapping is the keysym without Shift, so modifiers held during the press play
    // no part.
    const auto character =
        characterOfKeysym(xcb_key_symbols_get_keysym(symbols.get(), static_cast<xcb_keycode_t>(keycode), 0));
    // Keys such as Return, keysym 0xFF0D, lie outside both character ranges and end here.
    if (!character) {
        return std::nullopt;
    }
    return QString::fromUcs4(&*character, 1).toStdString();
}

} // namespace kestrovane::X11PanelWindow
