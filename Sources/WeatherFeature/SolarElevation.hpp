#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

namespace kestrovane {

// The elevation of the Sun's centre above the horizon in degrees (−90 to 90), from
// the Astronomical Almanac's low-precision solar coordinates; 90 for a latitude or
// longitude that is not finite. Pure and safe on any thread.
[[nodiscard]] double solarElevation(WallTime date, double latitude, double longitude);

} // namespace kestrovane
