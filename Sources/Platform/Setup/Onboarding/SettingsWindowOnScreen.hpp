#pragma once

#include "KestrovaneShared/Desktop/ScreenRect.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace kestrovane {

// What the window manager says of the desktop Settings' window.
struct SettingsWindowOnScreen {
    // Minimised or otherwise hidden (_NET_WM_STATE_HIDDEN).
    bool hidden = false;
    // The active window (_NET_ACTIVE_WINDOW) belongs to the Settings or to this process.
    bool inFront = false;
    // Where the window's own area starts on the root window.
    std::optional<ScreenPoint> origin;

    // The window of `processIdentifier` titled `title` (its first managed window when
    // none is titled so); nothing without an X11 display or such a window.
    [[nodiscard]] static std::optional<SettingsWindowOnScreen> read(std::int32_t processIdentifier,
                                                                    const std::string& title);
};

} // namespace kestrovane
