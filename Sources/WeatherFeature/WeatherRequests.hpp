#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// Where the three weather requests go: scheme and host (and port), no path.
struct WeatherEndpoints {
    std::string geocoding;
    std::string forecast;
    std::string metNorway;

    // The public Open-Meteo and MET Norway services.
    [[nodiscard]] static WeatherEndpoints live();
    // One server for all three, as tests and the weather test hook use.
    [[nodiscard]] static WeatherEndpoints sharing(const std::string& base);
};

// The request URLs with their query items percent-encoded; none when the base
// and items make no valid URL.
namespace WeatherRequests {

[[nodiscard]] std::optional<std::string> geocodingURL(const WeatherEndpoints& endpoints, std::string_view place);
// Coordinates written with four decimals.
[[nodiscard]] std::optional<std::string> metNorwayURL(const WeatherEndpoints& endpoints, double latitude,
                                                      double longitude);
// Coordinates written as the shortest text that reads back as the same double.
[[nodiscard]] std::optional<std::string> forecastURL(const WeatherEndpoints& endpoints, double latitude,
                                                     double longitude);

} // namespace WeatherRequests
} // namespace kestrovane
