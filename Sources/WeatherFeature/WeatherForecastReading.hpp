#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "WeatherFeature/WeatherWireFormats.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// The current weather as either forecast service gives it.
struct CurrentWeatherSnapshot {
    double temperature = 0;                      // °C
    std::optional<double> apparentTemperature{}; // °C, Open-Meteo only
    std::optional<double> relativeHumidity{};    // percent; MET Norway may leave it out
    double windSpeed = 0;                        // km/h
    std::string condition{};
    bool isDay = true;
    std::optional<double> highTemperature{}; // today's, °C, Open-Meteo only
    std::optional<double> lowTemperature{};

    bool operator==(const CurrentWeatherSnapshot&) const = default;
};

namespace WeatherForecastReading {

// The first time-series entry; day or night from the symbol code, else from the
// Sun at `now` over the place. Throws WeatherLookupError (requestFailed) for an
// empty time series or a wind speed that overflows in km/h.
[[nodiscard]] CurrentWeatherSnapshot metNorway(const MetNoForecastResponse& response, WallTime now, double latitude,
                                               double longitude);

[[nodiscard]] CurrentWeatherSnapshot openMeteo(const OpenMeteoForecastResponse& response);

} // namespace WeatherForecastReading
} // namespace kestrovane
