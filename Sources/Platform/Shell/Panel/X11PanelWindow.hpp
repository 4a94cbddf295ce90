#pragma once

#include <cstdint>
#include <optional>
#include <string>

class QWindow;

namespace kestrovane {

// What the launcher panel asks of an X11 window manager, over Qt's own connection
// so the requests reach the server in order with Qt's. Everything does nothing when
// Qt does not draw through X11 (Wayland, the offscreen platform).
namespace X11PanelWindow {

// On every desktop, off the taskbar and the pager. Window managers drop these
// states when a window is withdrawn, so they are set again before each showing.
void applyDesktopHints(const QWindow& window);

// Asks the window manager to focus the window. With the X time of the key press
// that opened the launcher, focus-stealing prevention accepts it as the user's
// request; without one it goes as a pager's request, which managers honour.
void requestActivation(const QWindow& window, std::optional<std::uint32_t> userTimestamp);

// Gives the keyboard to the window at once, past the window manager, as an application
// may when one of its own windows holds the keyboard. Keys the server takes after this
// request reach the window, even while the window manager has yet to catch up. False,
// changing nothing, off X11.
bool focus(const QWindow& window);

// The process of the window the window manager reports active (its _NET_WM_PID);
// none off X11, with no active window, or when the window does not say.
[[nodiscard]] std::optional<std::int32_t> activeWindowProcess();

// What the key with this X key code types with no modifier held, from the
// server's keyboard mapping; none off X11 or for keys without a character.
[[nodiscard]] std::optional<std::string> unmodifiedKeyText(std::uint32_t keycode);

} // namespace X11PanelWindow
} // namespace kestrovane
