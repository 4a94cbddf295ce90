/*
 * Finds out whether another program holds the shortcut by trying to take it: the X server refuses
 * a key and modifier combination that another client has grabbed. The grabs are requested
 * together, their answers collected, and then all are given back. No value means the attempt could
 * not be made, for want of an X11 session, a connection, a screen or a keycode.
 */
#include "Platform/Setup/Onboarding/X11ShortcutProbe.hpp"

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "Platform/X11/X11LockModifiers.hpp"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace kestrovane {
namespace {

bool isX11Session() {
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    // DISPLAY alone is not enough, since Wayland sessions set it for Xwayland, where a grab says
    // nothing about the compositor's own shortcuts. An unset session type does not rule X11 out.
    return std::getenv("DISPLAY") != nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
           (sessionType == nullptr || std::string_view(sessionType) != "wayland");
}

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

} // namespace

std::optional<bool> isCtrlSpaceGrabbedElsewhere() {
    const auto key = LinuxKeyMapping::x11Key({49, KeyboardShortcutDescriptor::commandModifier});
    if (!isX11Session() || !key) {
        return std::nullopt;
    }
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, &screenNumber));
    // xcb_connect() returns an object even on failure, so the error is asked for here and the
    // connection still needs its disconnect.
    if (xcb_connection_has_error(connection.get()) != 0) {
        return std::nullopt;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    // Steps to the screen named by DISPLAY: ":0.1" gives number 1, so one step.
    for (int index = 0; index < screenNumber && screens.rem > 0; ++index) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return std::nullopt;
    }
    const auto root = screens.data->root;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection.get());
    xcb_keycode_t* keycodes = symbols != nullptr ? xcb_key_symbols_get_keycode(symbols, key->keysym) : nullptr;
    const xcb_keycode_t keycode = keycodes != nullptr ? keycodes[0] : XCB_NO_SYMBOL;
    std::free(keycodes);
    if (symbols != nullptr) {
        xcb_key_symbols_free(symbols);
    }
    if (keycode == XCB_NO_SYMBOL) {
        return std::nullopt;
    }
    // A grab matches the exact modifier state, so the shortcut with a lock such as Num Lock on is
    // a separate combination to test. Sending every request before reading an answer avoids a
    // round trip for each.
    std::array<xcb_void_cookie_t, x11LockModifierVariants.size()> cookies{};
    for (std::size_t index = 0; index < x11LockModifierVariants.size(); ++index) {
        cookies[index] =
            xcb_grab_key_checked(connection.get(), 1, root, key->modifiers | x11LockModifierVariants[index], keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    }
    bool refused = false;
    for (const auto cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection.get(), cookie)) {
            // One refusal is enough, but the loop goes on because each error must be fetched and
            // freed. Errors other than XCB_ACCESS do not count as held.
            refused = refused || error->error_code == XCB_ACCESS;
            std::free(error);
        }
    }
    // Ungrabbing never touches another client's grab; the connection's end would release ours anyway.
    for (const auto variant : x11LockModifierVariants) {
        xcb_ungrab_key(connection.get(), keycode, root, key->modifiers | variant);
    }
    xcb_flush(connection.get());
    return refused;
}

} // namespace kestrovane
