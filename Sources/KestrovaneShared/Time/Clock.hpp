#pragma once

#include <chrono>
#include <cstdint>

namespace kestrovane {

using MonotonicTime = std::chrono::steady_clock::time_point;
using WallTime = std::chrono::system_clock::time_point;

// Time as the application reads it: monotonic for debounces and durations,
// wall time for the dates it stores. Injected so tests can move both.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual MonotonicTime monotonicNow() const = 0;
    [[nodiscard]] virtual WallTime wallNow() const = 0;

    // Monotonic time in nanoseconds, as the telemetry records it.
    [[nodiscard]] std::uint64_t monotonicNanoseconds() const;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] MonotonicTime monotonicNow() const override;
    [[nodiscard]] WallTime wallNow() const override;
};

} // namespace kestrovane
