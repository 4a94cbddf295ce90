/*
 * Fuzz checks for the two weather services' answers. The bytes are decoded, turned into a
 * CurrentWeatherSnapshot and tested for finite numbers; then the same bytes are parsed again as
 * plain JSON, and the optional fields of the snapshot are compared with what that JSON holds. The
 * second reading is independent of the decoder, so a value that was invented or lost on the way
 * shows up.
 */
#include "FuzzChecks.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "WeatherFeature/WeatherForecastReading.hpp"
#include "WeatherFeature/WeatherLookupError.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace kestrovane::fuzz {
namespace {

// An absent value passes, because absence is a legal answer and only a present NaN or infinity is
// wrong.
bool isFinite(const std::optional<double>& value) {
    return !value || std::isfinite(*value);
}

// What the weather card shows is made of finite numbers only.
void requireFinite(const CurrentWeatherSnapshot& weather) {
    require(std::isfinite(weather.temperature) && std::isfinite(weather.windSpeed) &&
                isFinite(weather.apparentTemperature) && isFinite(weather.relativeHumidity) &&
                isFinite(weather.highTemperature) && isFinite(weather.lowTemperature),
            "no NaN or infinite value reaches the weather card");
}

// Treats a missing key, a JSON null and a parent that is no object alike, as nullptr. The pointer
// refers into the object passed in, so that document must outlive it.
const nlohmann::json* presentMember(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Decodes with `decode`, an answer that does not fit being no fault.
template <typename Decode> auto decodedOrNone(Input input, Decode&& decode) {
    using Response = decltype(decode(std::vector<std::uint8_t>()));
    // Only JsonDecodingError counts as a refusal. Another exception leaves this function and fails
    // the check, so widening the catch would hide faults in the decoder.
    try {
        return std::optional<Response>(decode(std::vector<std::uint8_t>(input.begin(), input.end())));
    } catch (const JsonDecodingError&) {
        return std::optional<Response>();
    }
}

} // namespace

void checkMetNorwayAnswer(Input input) {
    const auto response = decodedOrNone(input, decodeMetNoForecast);
    // An answer without entries has no first entry to compare with, and the lookup of index 0
    // further down relies on this return.
    if (!response || response->timeseries.empty()) {
        return;
    }
    CurrentWeatherSnapshot weather;
    // The reading may still refuse a decoded answer, but only with its own error type.
    try {
        weather = WeatherForecastReading::metNorway(*response, WallTime(std::chrono::hours(24 * 365 * 56)), 59.9, 10.7);
    } catch (const WeatherLookupError&) {
        return;
    }
    requireFinite(weather);
    // The first entry's instant details, as the answer gave them.
    const auto document = nlohmann::json::parse(text(input));
    // The document is const, so operator[] adds no missing members and needs each of them to
    // exist. Keep these lookups behind the early returns above.
    const auto& details = document["properties"]["timeseries"][0]["data"]["instant"]["details"];
    require(weather.relativeHumidity.has_value() == (presentMember(details, "relative_humidity") != nullptr),
            "a humidity the answer leaves out stays absent");
    require(!weather.apparentTemperature && !weather.highTemperature && !weather.lowTemperature,
            "what MET Norway does not give stays absent");
}

void checkOpenMeteoAnswer(Input input) {
    const auto response = decodedOrNone(input, decodeOpenMeteoForecast);
    if (!response) {
        return;
    }
    const auto weather = WeatherForecastReading::openMeteo(*response);
    requireFinite(weather);
    // Needs no try block: the same bytes were already decoded as JSON above.
    const auto document = nlohmann::json::parse(text(input));
    const auto* daily = presentMember(document, "daily");
    // A missing list, a null and an empty array all count as not given. With temperature_2m_max as
    // [21.5] and temperature_2m_min as [], the snapshot must have a high and no low.
    const auto firstOf = [daily](std::string_view key) {
        const auto* values = daily == nullptr ? nullptr : presentMember(*daily, key);
        return values != nullptr && values->is_array() && !values->empty();
    };
    require(weather.highTemperature.has_value() == firstOf("temperature_2m_max") &&
                weather.lowTemperature.has_value() == firstOf("temperature_2m_min"),
            "today's high and low are there exactly when the answer gives them");
}

} // namespace kestrovane::fuzz
