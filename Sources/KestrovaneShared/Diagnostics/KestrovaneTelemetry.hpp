#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrovane {

class Clock;

// How long the application's critical paths take, written to the "Performance"
// log category; nothing is sent anywhere. Safe from any thread.
struct KestrovaneTelemetry {
    enum class PerformanceInterval { appLaunch, servicesStart, firstPresentation };

    // Returned when an interval begins and handed back to end it.
    struct IntervalToken {
        PerformanceInterval interval;
        std::uint64_t signpostID; // pairs the begin and end lines of one interval
        std::uint64_t startedAt;  // monotonic nanoseconds
    };

    // "app.launch", "services.start", "launcher.firstPresentation".
    [[nodiscard]] static std::string_view name(PerformanceInterval interval);
    // 1000, 250 and 150 milliseconds.
    [[nodiscard]] static double warningThresholdMS(PerformanceInterval interval);

    [[nodiscard]] static IntervalToken beginInterval(PerformanceInterval interval, const Clock& clock);
    // Logs the interval's duration line against its warning threshold.
    static void endInterval(const IntervalToken& token, const Clock& clock);

    // The duration from `startedAt` (monotonic nanoseconds) to now, logged as one line.
    static void recordDuration(std::string_view name, std::uint64_t startedAt, std::string_view metadata,
                               std::optional<double> warningThresholdMS, bool didFail, const Clock& clock);

    // "<name> finished in 812.300000ms[ <metadata>]", a debug line, marked slow when a
    // threshold is given and reached.
    static void logDuration(std::string_view name, std::string_view metadata, std::optional<double> warningThresholdMS,
                            double milliseconds, bool didFail);
};

} // namespace kestrovane
