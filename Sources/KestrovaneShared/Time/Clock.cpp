/*
 * Reads the standard steady and system clocks, and derives the nanosecond count from the virtual
 * monotonicNow(), so a substituted clock moves that count too.
 */
#include "KestrovaneShared/Time/Clock.hpp"

namespace kestrovane {

std::uint64_t Clock::monotonicNanoseconds() const {
    const auto sinceEpoch = monotonicNow().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

MonotonicTime SystemClock::monotonicNow() const {
    return std::chrono::steady_clock::now();
}

WallTime SystemClock::wallNow() const {
    return std::chrono::system_clock::now();
}

} // namespace kestrovane
