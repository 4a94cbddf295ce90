#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>

namespace kestrovane {

// A key grab holds only for the exact modifiers named, so each grab is made once per
// combination of the lock modifiers (Caps Lock, Num Lock) the user may have on.
inline constexpr std::array<std::uint16_t, 4> x11LockModifierVariants = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                                         XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

} // namespace kestrovane
