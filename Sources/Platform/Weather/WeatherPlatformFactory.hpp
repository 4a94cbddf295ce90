#pragma once

#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "WeatherFeature/WeatherLookupClient.hpp"
#include "WeatherFeature/WeatherRequests.hpp"

#include <string>
#include <string_view>

namespace kestrovane {

class Clock;
class MainExecutor;
class UserDefaultsStore;
class WorkerPool;

namespace WeatherPlatformFactory {

// The user-defaults key of a contact (an e-mail or web address) MET Norway may reach
// the user at; unset by default.
inline constexpr std::string_view userAgentContactKey = "weather.userAgentContact";

// How MET Norway knows who is asking: the product's name and version, then the
// contact under `userAgentContactKey` when one is set. A contact a header cannot
// carry (anything but printable ASCII) is left out, with a logged error.
[[nodiscard]] std::string metNorwayUserAgent(const UserDefaultsStore& defaults);

// The live weather client over the shared HTTP client, with GeoClue for the
// current location and the user's locale for the texts.
[[nodiscard]] WeatherLookupClient makeClient(HTTPDataClient http, WorkerPool& workers, MainExecutor& main,
                                             const Clock& clock, WeatherEndpoints endpoints,
                                             const UserDefaultsStore& defaults);

} // namespace WeatherPlatformFactory
} // namespace kestrovane
