#pragma once

#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "TrackingFeature/TrackingClients.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

class Clock;
class MainExecutor;
class WorkerPool;

// A variable of the process environment, none when unset; read on every form post.
using EnvironmentReader = std::function<std::optional<std::string>(std::string_view name)>;

[[nodiscard]] EnvironmentReader processEnvironmentReader();

struct CorreoArgentinoLookupDependencies {
    HTTPDataClient http;
    WorkerPool& workers;
    MainExecutor& main;
    const Clock& clock;
    // "https://" and the host the forms are posted to; "Origin" and "Referer" follow it.
    std::string formOrigin;
    EnvironmentReader environment = processEnvironmentReader();
};

// The lookup client for Correo Argentino: parser queries, card snapshots, and
// lookups by the carrier's national and international forms. `fetch` completes
// on the main executor.
[[nodiscard]] TrackingLookupClient correoArgentinoLookupClient(CorreoArgentinoLookupDependencies dependencies);

// What a tracking card shows for a query in a given lookup state.
[[nodiscard]] TrackingSnapshot trackingSnapshot(const TrackingQuery& query,
                                                const std::optional<TrackingLookupState>& state);

} // namespace kestrovane
