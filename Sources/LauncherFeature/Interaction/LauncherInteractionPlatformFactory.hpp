#pragma once

#include "LauncherFeature/Interaction/LauncherCommandInteractionRecorder.hpp"
#include "LauncherFeature/Search/LauncherCommandUsageClient.hpp"
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"

namespace kestrovane {

class Clock;
class UserDefaultsStore;

// What the launcher's interaction is built from: timing, command usage, and the
// recorder of queries and uses; the stores are reached only through these.
struct LauncherInteractionPlatformDependencies {
    LauncherTelemetryClient telemetry;
    LauncherCommandUsageClient usage;
    LauncherCommandInteractionRecorder recorder;
};

namespace LauncherInteractionPlatformFactory {

// Builds the usage and query-history stores over `defaults` (each loads its value
// now), their clients, which keep the stores alive, and the recorder over both;
// `telemetry` passes through.
// `defaults` and `clock` must outlive the clients.
[[nodiscard]] LauncherInteractionPlatformDependencies live(UserDefaultsStore& defaults, const Clock& clock,
                                                           LauncherTelemetryClient telemetry);

} // namespace LauncherInteractionPlatformFactory
} // namespace kestrovane
