#pragma once

namespace kestrovane::WaylandSession {

// Whether the desktop session runs on Wayland (the program itself may still draw
// through XWayland). X11 key grabs there see no key typed into Wayland windows.
[[nodiscard]] bool isActive();

} // namespace kestrovane::WaylandSession
