/*
 * Decides whether translucency can work on the current display platform. Wayland sessions are
 * answered at once, since there a compositor always draws the screen; otherwise Qt's X11
 * connection is asked who owns the compositor's selection. Without such a connection the answer is
 * no.
 */
#include "Platform/Windows/DesktopCompositing.hpp"

#include "Platform/X11/QtX11Connection.hpp"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace kestrovane {
namespace {

// An X11 compositor owns the _NET_WM_CM_S<screen> selection while it runs; the
// screen is the one DISPLAY names (":0.1" is screen 1).
bool x11CompositorRuns(xcb_connection_t* connection) {
    int screenNumber = 0;
    if (const char* display = std::getenv("DISPLAY")) {
        const std::string text(display);
        // The dot counts only after the last colon: "a.b:0" has its dot in the host name and means
        // screen 0, while ":10.1" means screen 1.
        if (const auto dot = text.rfind('.'); dot != std::string::npos && dot > text.rfind(':')) {
            screenNumber = std::atoi(text.c_str() + dot + 1);
        }
    }
    const std::string atomName = "_NET_WM_CM_S" + std::to_string(screenNumber);
    // The 1 asks only for an existing atom. If no client has ever named it, the reply holds no
    // atom and no compositor can own it.
    auto* atomReply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(atomName.size()), atomName.c_str()), nullptr);
    if (atomReply == nullptr) {
        return false;
    }
    const xcb_atom_t atom = atomReply->atom;
    // The caller owns XCB replies and releases them with free, so the atom is copied out first.
    std::free(atomReply);
    if (atom == XCB_ATOM_NONE) {
        return false;
    }
    auto* ownerReply = xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom), nullptr);
    if (ownerReply == nullptr) {
        return false;
    }
    const bool owned = ownerReply->owner != XCB_NONE;
    std::free(ownerReply);
    return owned;
}

} // namespace

bool isDesktopCompositingActive() {
    const auto platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland"))) {
        return true;
    }
    auto* connection = qtX11Connection();
    return connection != nullptr && x11CompositorRuns(connection);
}

} // namespace kestrovane
