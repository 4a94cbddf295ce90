/*
 * Builds the request URLs for geocoding, MET Norway and the Open-Meteo forecast as text, without
 * sending anything. Each builder hands its base, path and ordered query items to one helper, which
 * encodes and joins them and then parses the result as a check.
 */
#include "WeatherFeature/WeatherRequests.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/NumberText.hpp"

#include <fmt/format.h>

#include <utility>
#include <vector>

namespace kestrovane {
namespace {

using QueryItems = std::vector<std::pair<std::string_view, std::string>>;

std::optional<std::string> requestURL(const std::string& base, std::string_view path, const QueryItems& items) {
    std::string url = base + std::string(path);
    char separator = '?';
    for (const auto& [name, value] : items) {
        url += separator + percentEncoded(name) + "=" + percentEncoded(value);
        separator = '&';
    }
    // The check runs on the joined text, so a bad base is caught here as well. Parsing only
    // validates: the caller gets the joined string, not a rebuilt one.
    const auto parsed = WebURL::parsed(url);
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https") || parsed->host.empty()) {
        return std::nullopt;
    }
    return url;
}

} // namespace

// The bases have no trailing slash because each request path starts with one.
WeatherEndpoints WeatherEndpoints::live() {
    return {.geocoding = "https://geocoding-api.open-meteo.com",
            .forecast = "https://api.open-meteo.com",
            .metNorway = "https://api.met.no"};
}

// The three requests use different paths, so a single server can still tell them apart.
WeatherEndpoints WeatherEndpoints::sharing(const std::string& base) {
    return {.geocoding = base, .forecast = base, .metNorway = base};
}

namespace WeatherRequests {

std::optional<std::string> geocodingURL(const WeatherEndpoints& endpoints, std::string_view place) {
    return requestURL(endpoints.geocoding, "/v1/search",
                      {{"name", std::string(place)}, {"count", "1"}, {"language", "en"}, {"format", "json"}});
}

// Fixed decimals shorten the position: 59.91273 is sent as "59.9127".
std::optional<std::string> metNorwayURL(const WeatherEndpoints& endpoints, double latitude, double longitude) {
    return requestURL(endpoints.metNorway, "/weatherapi/locationforecast/2.0/compact",
                      {{"lat", fmt::format("{:.4f}", latitude)}, {"lon", fmt::format("{:.4f}", longitude)}});
}

// The units are fixed to Celsius and km/h, which are what WeatherMeasurementFormatter takes as
// input. The automatic time zone makes the daily minimum and maximum follow the place's own
// calendar day.
std::optional<std::string> forecastURL(const WeatherEndpoints& endpoints, double latitude, double longitude) {
    return requestURL(endpoints.forecast, "/v1/forecast",
                      {{"latitude", doubleText(latitude)},
                       {"longitude", doubleText(longitude)},
                       {"current", "temperature_2m,apparent_temperature,relative_humidity_2m,weather_code,"
                                   "wind_speed_10m,is_day"},
                       {"daily", "temperature_2m_max,temperature_2m_min"},
                       {"temperature_unit", "celsius"},
                       {"wind_speed_unit", "kmh"},
                       {"timezone", "auto"}});
}

} // namespace WeatherRequests
} // namespace kestrovane
