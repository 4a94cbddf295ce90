#pragma once

#include <xcb/xcb.h>

namespace kestrovane {

// Qt's own connection to the X server, so requests reach the server in order with
// Qt's; none when Qt does not draw through X11 (Wayland, the offscreen platform).
[[nodiscard]] xcb_connection_t* qtX11Connection();

} // namespace kestrovane
