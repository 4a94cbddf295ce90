#pragma once

namespace kestrovane {

// Whether a compositor draws the desktop, so translucent windows blend with what is
// below them; without one their transparent parts would show black.
[[nodiscard]] bool isDesktopCompositingActive();

} // namespace kestrovane
