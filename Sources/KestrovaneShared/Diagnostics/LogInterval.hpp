#pragma once

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// Writes one debug line: "<name> finished in 12.300000ms <metadata>" ("failed" when
// `didFail`), the milliseconds rounded to one decimal, followed by
// " (slow: the threshold is 40ms)" when a warning threshold is given and reached.
void logDuration(const Logger& logger, std::string_view name, std::string_view metadata,
                 std::optional<double> warningThresholdMS, double milliseconds, bool didFail);

// The "Performance" category, where every timed operation of the application reports.
[[nodiscard]] const Logger& performanceLogger();

// Logs the time from `startedAt` (monotonic nanoseconds of `clock`) to now as one
// duration line; a start after now counts as no time at all.
void logDurationSince(const Logger& logger, std::string_view name, std::uint64_t startedAt, const Clock& clock,
                      std::string_view metadata, std::optional<double> warningThresholdMS, bool didFail);

// A timed operation: starts on construction, logs its duration once, on
// finish() or when destroyed unfinished (as a success).
class LogInterval {
public:
    LogInterval(const Logger& logger, std::string name, const Clock& clock,
                std::optional<double> warningThresholdMS = std::nullopt, std::string metadata = {});
    ~LogInterval();
    LogInterval(const LogInterval&) = delete;
    LogInterval& operator=(const LogInterval&) = delete;

    // Logs the duration and returns it in milliseconds; later calls log nothing.
    double finish(bool didFail = false);

private:
    const Logger& logger_;
    std::string name_;
    const Clock& clock_;
    std::optional<double> warningThresholdMS_;
    std::string metadata_;
    MonotonicTime start_;
    std::optional<double> elapsedMS_;
};

} // namespace kestrovane
