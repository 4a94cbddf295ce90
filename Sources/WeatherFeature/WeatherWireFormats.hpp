#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The answers of the Open-Meteo geocoding and forecast services and of MET
// Norway's compact location forecast, as far as the weather lookup reads them.
// The decoders throw JsonDecodingError for malformed JSON, a missing or null
// required key, or a value of the wrong type; unknown keys are ignored.
namespace kestrovane {

struct OpenMeteoLocation {
    std::string name{};
    double latitude = 0;
    double longitude = 0;
    std::optional<std::string> admin1{};
    std::optional<std::string> country{};

    // The non-empty of name, region and country, joined by ", ".
    [[nodiscard]] std::string displayName() const;

    bool operator==(const OpenMeteoLocation&) const = default;
};

struct OpenMeteoGeocodingResponse {
    std::optional<std::vector<OpenMeteoLocation>> results{};
};

struct OpenMeteoForecastResponse {
    struct Current {
        double temperature = 0;
        double apparentTemperature = 0;
        double relativeHumidity = 0;
        std::int64_t weatherCode = 0;
        double windSpeed = 0; // km/h
        std::int64_t isDay = 0;
    };
    struct Daily {
        std::vector<double> temperatureMax{};
        std::vector<double> temperatureMin{};
    };

    Current current{};
    std::optional<Daily> daily{};
};

struct MetNoForecastResponse {
    struct Entry {
        double airTemperature = 0;
        std::optional<double> relativeHumidity{};
        std::optional<double> windSpeed{}; // m/s
        // The symbol codes of the next 1, 6 and 12 hours, where given.
        std::optional<std::string> next1HoursSymbol{};
        std::optional<std::string> next6HoursSymbol{};
        std::optional<std::string> next12HoursSymbol{};
    };

    std::vector<Entry> timeseries{}; // earliest first
};

[[nodiscard]] OpenMeteoGeocodingResponse decodeOpenMeteoGeocoding(const std::vector<std::uint8_t>& body);
[[nodiscard]] OpenMeteoForecastResponse decodeOpenMeteoForecast(const std::vector<std::uint8_t>& body);
[[nodiscard]] MetNoForecastResponse decodeMetNoForecast(const std::vector<std::uint8_t>& body);

} // namespace kestrovane
