#pragma once

#include "KestrovaneShared/HTTPDataClient.hpp"
#include "WeatherFeature/WeatherLookupClient.hpp"
#include "WeatherFeature/WeatherRequests.hpp"

#include <string>

namespace kestrovane {

class Clock;
class MainExecutor;
class WorkerPool;

namespace WeatherPlatformFactory {

// How MET Norway knows who is asking: its terms require a product name and a contact.
[[nodiscard]] std::string metNorwayUserAgent();

// The live weather client over the shared HTTP client, with GeoClue for the
// current location and the user's locale for the texts.
[[nodiscard]] WeatherLookupClient makeClient(HTTPDataClient http, WorkerPool& workers, MainExecutor& main,
                                             const Clock& clock, WeatherEndpoints endpoints);

} // namespace WeatherPlatformFactory
} // namespace kestrovane
