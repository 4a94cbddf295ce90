#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

namespace kestrovane {

// "Distant past" and "distant future": they precede and follow every real date,
// yet stay about ninety years inside the nanosecond range of WallTime, so date
// arithmetic on them (adding days, subtracting intervals) never overflows.
inline constexpr WallTime distantPast = WallTime(std::chrono::seconds(-5364662400LL));  // 1800-01-01
inline constexpr WallTime distantFuture = WallTime(std::chrono::seconds(7258118400LL)); // 2200-01-01

} // namespace kestrovane
