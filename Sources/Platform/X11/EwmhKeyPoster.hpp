#pragma once

#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"

#include <chrono>
#include <cstdint>

namespace kestrovane {

// Types a key into another process's window on X11. XTest types into the focused
// window only, so the process's window is activated through the window manager
// first, checked to be the active window (its _NET_WM_PID is the process), and
// the window that was active gets the focus back afterwards.
namespace EwmhKeyPoster {

// False, with nothing typed, when there is no display, the process has no
// managed window, or its window did not become active within `activationTimeout`.
[[nodiscard]] bool postToProcess(std::int32_t processIdentifier, const X11Key& key,
                                 std::chrono::milliseconds activationTimeout = std::chrono::milliseconds(1000));

} // namespace EwmhKeyPoster
} // namespace kestrovane
