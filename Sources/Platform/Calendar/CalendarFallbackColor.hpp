#pragma once

#include "KestrovaneColor/ColorComponents.hpp"

namespace kestrovane {

// The colour of a calendar that names none, or one that cannot be read.
inline constexpr ColorComponents calendarFallbackColor{.red = 0.5, .green = 0.5, .blue = 0.5, .alpha = 1};

} // namespace kestrovane
