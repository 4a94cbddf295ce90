#pragma once

#include <functional>
#include <memory>

namespace kestrovane {

// A running watch on the pointer's motion; letting it go ends it.
class PointerMotionWatch {
public:
    virtual ~PointerMotionWatch() = default;
};

namespace X11PointerMotion {

// Calls `moved` on the main thread after the pointer moves anywhere on the desktop,
// once for each batch of motion the X server sends. It reads XInput 2's raw motion on
// a connection of its own (to the server DISPLAY names), so the program is not woken
// while the pointer rests. None without an X server, or when it lacks XInput 2.1.
[[nodiscard]] std::unique_ptr<PointerMotionWatch> watch(std::function<void()> moved);

} // namespace X11PointerMotion
} // namespace kestrovane
