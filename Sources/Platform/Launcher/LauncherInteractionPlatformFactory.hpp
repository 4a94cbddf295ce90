#pragma once

#include "LauncherFeature/Search/LauncherCommandUsageClient.hpp"
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"

namespace kestrovane {

class Clock;
class UserDefaultsStore;

// What the launcher's interaction is built from: timing, command usage and the
// query history, each reached only through its client.
struct LauncherInteractionPlatformDependencies {
    LauncherTelemetryClient telemetry;
    LauncherCommandUsageClient usage;
    LauncherQueryHistoryClient queryHistory;
};

namespace LauncherInteractionPlatformFactory {

// Builds the usage and query-history stores over `defaults` (each loads its value
// now) and their clients, which keep the stores alive; `telemetry` passes through.
// `defaults` and `clock` must outlive the clients.
[[nodiscard]] LauncherInteractionPlatformDependencies live(UserDefaultsStore& defaults, const Clock& clock,
                                                           LauncherTelemetryClient telemetry);

} // namespace LauncherInteractionPlatformFactory
} // namespace kestrovane
