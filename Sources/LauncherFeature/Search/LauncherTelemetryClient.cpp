/*
 * Builds the two closures that time launcher operations, either over a real clock and the
 * performance log or doing nothing.
 */
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"

#include "KestrovaneShared/Diagnostics/LogInterval.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

namespace kestrovane {

LauncherTelemetryClient LauncherTelemetryClient::live(const Clock& clock) {
    return LauncherTelemetryClient{
        [&clock] { return clock.monotonicNanoseconds(); },
        [&clock](const Duration& duration) {
            // Elapsed time is worked out here against the same clock that gave startedAt, so both
            // closures must share it.
            logDurationSince(performanceLogger(), duration.name, duration.startedAt, clock, duration.metadata,
                             duration.warningThresholdMS, duration.didFail);
        },
    };
}

LauncherTelemetryClient LauncherTelemetryClient::inert() {
    return LauncherTelemetryClient{[] { return std::uint64_t{0}; }, [](const Duration&) {}};
}

} // namespace kestrovane
