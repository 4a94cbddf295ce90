/*
 * Turns the codes of two forecast services into short condition texts. Numeric codes go through an
 * exact switch, symbol codes through an ordered search for known fragments. Both end in the same
 * fallback text, so an unknown code still yields something to show.
 */
#include "WeatherFeature/WeatherConditionMapper.hpp"

#include "WeatherFeature/WeatherQueryParser.hpp"

#include <array>
#include <utility>

namespace kestrovane::WeatherConditionMapper {
namespace {

constexpr std::string_view fallbackCondition = "Weather";

// Drizzle counts as rain and sleet as snow here, unlike the weather codes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> symbolFragments = {{
    {"thunder", "Thunderstorm"},
    {"snow", "Snow"},
    {"sleet", "Snow"},
    {"rain", "Rain"},
    {"drizzle", "Rain"},
    {"fog", "Fog"},
    {"partlycloudy", "Partly Cloudy"},
    {"cloudy", "Cloudy"},
    {"fair", "Mainly Clear"},
    {"clearsky", "Clear"},
}};

} // namespace

std::string condition(std::int64_t weatherCode) {
    // Codes are matched one by one, not as ranges: 4, 50 or a negative number reaches the default.
    switch (weatherCode) {
    case 0:
        return "Clear";
    case 1:
        return "Mainly Clear";
    case 2:
        return "Partly Cloudy";
    case 3:
        return "Overcast";
    case 45:
    case 48:
        return "Fog";
    case 51:
    case 53:
    case 55:
    case 56:
    case 57:
        return "Drizzle";
    case 61:
    case 63:
    case 65:
    case 66:
    case 67:
        return "Rain";
    case 71:
    case 73:
    case 75:
    case 77:
        return "Snow";
    case 80:
    case 81:
    case 82:
        return "Rain Showers";
    case 85:
    case 86:
        return "Snow Showers";
    case 95:
    case 96:
    case 99:
        return "Thunderstorm";
    default:
        return std::string(fallbackCondition);
    }
}

std::string conditionForSymbolCode(std::string_view symbolCode) {
    const auto code = WeatherQueryParser::normalized(symbolCode);
    // The first match wins, so the order of the table matters. "partlycloudy" also contains
    // "cloudy" and must be tried before it, and a code with both "rain" and "thunder" in it
    // becomes "Thunderstorm" because that fragment stands first.
    for (const auto& [fragment, text] : symbolFragments) {
        if (code.find(fragment) != std::string::npos) {
            return std::string(text);
        }
    }
    return std::string(fallbackCondition);
}

} // namespace kestrovane::WeatherConditionMapper
