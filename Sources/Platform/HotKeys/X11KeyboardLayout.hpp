#pragma once

#include <cstdint>
#include <optional>

namespace kestrovane {

// The keyboard's layout as the X server maps it.
namespace X11KeyboardLayout {

// The keysym at the first level (no Shift) of the first group of the key with this
// X keycode: "1" for the key Shift turns into "!". None without an X11 session or
// for a key the layout leaves empty. Main thread: it asks over Qt's connection.
[[nodiscard]] std::optional<std::uint32_t> unshiftedKeysym(std::uint32_t keycode);

} // namespace X11KeyboardLayout
} // namespace kestrovane
