#pragma once

#include <string>

class QWindow;

namespace kestrovane::X11StartupNotification {

// Ends the startup sequence `id` (a startup id, or a Wayland activation token that
// the compositor's X11 window manager knows by the same name) with `window`: sets the
// window's _NET_STARTUP_ID, which lets the window manager focus it with the time of
// the user's request, and broadcasts the sequence's "remove" message so the launch
// feedback stops. Does nothing when Qt does not draw through X11.
void complete(QWindow& window, const std::string& id);

// The startup-notification "remove" message for `id`, quoted as the protocol asks
// (a backslash before each space, quote and backslash).
[[nodiscard]] std::string removeMessage(const std::string& id);

} // namespace kestrovane::X11StartupNotification
