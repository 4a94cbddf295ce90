#include "Platform/Weather/WeatherPlatformFactory.hpp"

#include "Platform/Weather/WeatherLocationProvider.hpp"
#include "Platform/Weather/WeatherLookupService.hpp"

namespace kestrovane::WeatherPlatformFactory {

std::string metNorwayUserAgent() {
    return "Kestrovane/1.0 kestrovane-weather@users.noreply.github.com";
}

WeatherLookupClient makeClient(HTTPDataClient http, WorkerPool& workers, MainExecutor& main, const Clock& clock,
                               WeatherEndpoints endpoints) {
    return weatherLookupClient(std::make_shared<WeatherLookupService>(WeatherLookupServiceDependencies{
        .http = std::move(http),
        .workers = workers,
        .main = main,
        .clock = clock,
        .endpoints = std::move(endpoints),
        .userAgent = metNorwayUserAgent(),
        .makeLocationProvider = [&main, &clock] { return WeatherLocationProvider::live(main, clock); },
    }));
}

} // namespace kestrovane::WeatherPlatformFactory
