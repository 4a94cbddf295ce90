/*
 * Either sign is enough: WAYLAND_DISPLAY being set, or XDG_SESSION_TYPE being exactly "wayland";
 * an unset type is never compared.
 */
#include "Platform/Session/WaylandSession.hpp"

#include <cstdlib>
#include <string_view>

namespace kestrovane::WaylandSession {

bool isActive() {
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    return std::getenv("WAYLAND_DISPLAY") != nullptr ||
           (sessionType != nullptr && std::string_view(sessionType) == "wayland");
}

} // namespace kestrovane::WaylandSession
