#pragma once

#include "WeatherFeature/WeatherRequests.hpp"

#include <string>

namespace kestrovane {

// Where the network services are reached: their public addresses, unless a test hook
// (KESTROVANE_WEATHER_BASE_URL for the three weather services, KESTROVANE_TRANSLATION_BASE_URL
// for translations) points them at another server. A hook is taken only for https, or
// for http to this machine (localhost or a loopback address), so a stray variable can
// never send queries in the clear across the network; any other value is ignored
// with a logged error that says why, and an empty one means no hook.
namespace ServiceEndpointOverrides {

[[nodiscard]] WeatherEndpoints weather();
[[nodiscard]] std::string translationBaseURL();

} // namespace ServiceEndpointOverrides
} // namespace kestrovane
