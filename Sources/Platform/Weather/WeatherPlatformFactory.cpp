#include "Platform/Weather/WeatherPlatformFactory.hpp"

#include "Platform/Permissions/GeoClueLocationManager.hpp"
#include "WeatherFeature/WeatherLocationProvider.hpp"
#include "WeatherFeature/WeatherLookupService.hpp"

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
        // Over GeoClue2 on the system bus, as the launcher's desktop entry.
        .makeLocationProvider =
            [&main, &clock] {
                return std::make_unique<WeatherLocationProvider>(
                    main, clock, std::make_unique<GeoClueLocationManager>(QStringLiteral("kestrovane")));
            },
    }));
}

} // namespace kestrovane::WeatherPlatformFactory
