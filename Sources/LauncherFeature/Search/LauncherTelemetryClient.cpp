#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"

#include "KestrovaneShared/Clock.hpp"
#include "KestrovaneShared/LogInterval.hpp"
#include "KestrovaneShared/Logger.hpp"

namespace kestrovane {

LauncherTelemetryClient LauncherTelemetryClient::live(const Clock& clock) {
    return LauncherTelemetryClient{
        [&clock] { return clock.monotonicNanoseconds(); },
        [&clock](const Duration& duration) {
            static const Logger performance("Performance");
            const auto now = clock.monotonicNanoseconds();
            const auto elapsed = now > duration.startedAt ? now - duration.startedAt : 0;
            logDuration(performance, duration.name, duration.metadata, duration.warningThresholdMS,
                        static_cast<double>(elapsed) / 1'000'000.0, duration.didFail);
        },
    };
}

LauncherTelemetryClient LauncherTelemetryClient::inert() {
    return LauncherTelemetryClient{[] { return std::uint64_t{0}; }, [](const Duration&) {}};
}

} // namespace kestrovane
