/*
 * Turns a decoded answer of either forecast service into the one snapshot type the lookup formats.
 * The MET Norway path reads the first entry, converts its wind speed, picks a symbol and works out
 * day or night; the Open-Meteo path takes its values over unconverted. Only the first path throws
 * on an unusable answer, which lets the lookup turn to the other service.
 */
#include "WeatherFeature/WeatherForecastReading.hpp"

#include "WeatherFeature/SolarElevation.hpp"
#include "WeatherFeature/WeatherConditionMapper.hpp"
#include "WeatherFeature/WeatherLookupError.hpp"
#include "WeatherFeature/WeatherQueryParser.hpp"

#include <cmath>

namespace kestrovane::WeatherForecastReading {
namespace {

// The Sun's centre this far below the horizon still lights the sky: refraction and its radius.
constexpr double sunriseElevation = -0.833;
// 3600 seconds over 1000 metres: 10 m/s is 36 km/h.
constexpr double kilometresPerHourPerMetrePerSecond = 3.6;

} // namespace

CurrentWeatherSnapshot metNorway(const MetNoForecastResponse& response, WallTime now, double latitude,
                                 double longitude) {
    if (response.timeseries.empty()) {
        throw WeatherLookupError(WeatherLookupError::Kind::requestFailed);
    }
    const auto& entry = response.timeseries.front();
    // A wind speed near the largest double overflows in km/h; such an answer has no reading to show.
    const auto windSpeed = entry.windSpeed.value_or(0) * kilometresPerHourPerMetrePerSecond;
    // A missing wind speed has become 0 by now and passes; only infinity or NaN is refused.
    if (!std::isfinite(windSpeed)) {
        throw WeatherLookupError(WeatherLookupError::Kind::requestFailed);
    }
    // The shortest period that has a symbol wins: an entry with only 6-hour and 12-hour symbols
    // uses the 6-hour one.
    const auto symbolCode =
        entry.next1HoursSymbol.value_or(entry.next6HoursSymbol.value_or(entry.next12HoursSymbol.value_or("")));
    const auto normalizedCode = WeatherQueryParser::normalized(symbolCode);
    // The symbol decides if it names night or day, and the Sun is worked out only when it names
    // neither. An elevation of -0.5 then counts as day and -1 as night; coordinates that are not
    // finite give 90 and so count as day.
    const bool isDay = normalizedCode.find("night") != std::string::npos ? false
                       : normalizedCode.find("day") != std::string::npos
                           ? true
                           : solarElevation(now, latitude, longitude) >= sunriseElevation;
    return {
        .temperature = entry.airTemperature,
        .apparentTemperature = std::nullopt,
        .relativeHumidity = entry.relativeHumidity,
        .windSpeed = windSpeed,
        .condition = WeatherConditionMapper::conditionForSymbolCode(symbolCode),
        .isDay = isDay,
        .highTemperature = std::nullopt,
        .lowTemperature = std::nullopt,
    };
}

CurrentWeatherSnapshot openMeteo(const OpenMeteoForecastResponse& response) {
    const auto& current = response.current;
    // An empty list gives no value, as front() needs at least one element.
    const auto first = [](const std::vector<double>& values) {
        return values.empty() ? std::nullopt : std::optional(values.front());
    };
    // Only an isDay of exactly 1 means day. An answer without the daily block still gives a
    // snapshot, just without high and low temperatures.
    return {
        .temperature = current.temperature,
        .apparentTemperature = current.apparentTemperature,
        .relativeHumidity = current.relativeHumidity,
        .windSpeed = current.windSpeed,
        .condition = WeatherConditionMapper::condition(current.weatherCode),
        .isDay = current.isDay == 1,
        .highTemperature = response.daily ? first(response.daily->temperatureMax) : std::nullopt,
        .lowTemperature = response.daily ? first(response.daily->temperatureMin) : std::nullopt,
    };
}

} // namespace kestrovane::WeatherForecastReading
