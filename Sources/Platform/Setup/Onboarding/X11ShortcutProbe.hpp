#pragma once

#include <optional>

namespace kestrovane {

// Whether another X client holds Ctrl+Space: a grab of it (with the Caps Lock and Num
// Lock variants) on a connection of its own, released at once when it succeeds.
// Nothing without an X11 session (Wayland included). Blocks for a round trip; any thread.
[[nodiscard]] std::optional<bool> isCtrlSpaceGrabbedElsewhere();

} // namespace kestrovane
