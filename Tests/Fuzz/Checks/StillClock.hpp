#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

#include <chrono>

namespace kestrovane::fuzz {

// Time stands still: the checks compare what was stored, not when.
class StillClock final : public Clock {
public:
    [[nodiscard]] MonotonicTime monotonicNow() const override { return {}; }
    [[nodiscard]] WallTime wallNow() const override { return WallTime(std::chrono::hours(24 * 365 * 56)); }
};

} // namespace kestrovane::fuzz
