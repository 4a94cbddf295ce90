#pragma once

#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "WeatherFeature/WeatherLookupClient.hpp"
#include "WeatherFeature/WeatherMeasurementFormatter.hpp"
#include "WeatherFeature/WeatherRequests.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrovane {

class Clock;
class MainExecutor;
class WeatherLocationProvider;
class WorkerPool;

struct WeatherLookupServiceDependencies {
    HTTPDataClient http;
    WorkerPool& workers;
    MainExecutor& main;
    const Clock& clock;
    WeatherEndpoints endpoints;
    // Sent to MET Norway, which asks every client to name itself and a contact.
    std::string userAgent;
    // Made on the first current-location lookup and kept.
    std::function<std::unique_ptr<WeatherLocationProvider>()> makeLocationProvider;
    WeatherMeasurementFormatter formatter{};
};

// The live weather lookup: geocodes a named place or asks for the current
// location, reads the current weather from MET Norway or, when that fails, from
// Open-Meteo, and formats it for the card. Lookups of an equal query share one
// run while it lasts; it is cancelled only when its last waiter cancels. Main
// thread only; decoding runs on the worker pool.
class WeatherLookupService {
public:
    static constexpr std::int64_t responseByteLimit = 1'048'576;
    static constexpr std::chrono::seconds requestTimeout{4};

    explicit WeatherLookupService(WeatherLookupServiceDependencies dependencies);
    WeatherLookupService(const WeatherLookupService&) = delete;
    WeatherLookupService& operator=(const WeatherLookupService&) = delete;
    ~WeatherLookupService();

    // Calls `completion` once on the main thread with the lookup's state; a
    // cancelled caller still receives the state its lookup ends with.
    void fetch(const WeatherQuery& query, const CancellationToken& token,
               WeatherLookupClient::FetchCompletion completion);

    [[nodiscard]] std::size_t inFlightCount() const { return inFlight_.size(); }

private:
    struct InFlightRequest;
    class Lookup;

    void cancelWaiter(std::uint64_t waiterID, std::uint64_t requestID, const WeatherQuery& query);
    void finish(const WeatherQuery& query, std::uint64_t requestID);
    WeatherLocationProvider& locationProvider();

    WeatherLookupServiceDependencies dependencies_;
    Logger logger_{"Weather"};
    std::unique_ptr<WeatherLocationProvider> locationProvider_;
    std::unordered_map<WeatherQuery, InFlightRequest> inFlight_;
    std::uint64_t nextID_ = 0;
    WeakReferenceFactory<WeatherLookupService> weakFactory_{*this};
};

// The client record over one live service, which the record keeps alive.
[[nodiscard]] WeatherLookupClient weatherLookupClient(std::shared_ptr<WeatherLookupService> service);

} // namespace kestrovane
