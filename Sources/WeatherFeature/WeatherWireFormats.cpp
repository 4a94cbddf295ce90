/*
 * Decodes the JSON bodies of three weather services into plain structs. Each decoder parses the
 * whole body first, then picks out members through the shared decoding helpers, passing the key
 * along so that an error can name it. The helpers hand out references and pointers into the parsed
 * document, so each decoder keeps that document in a local until it returns. Nothing partial comes
 * back: the first bad value ends the decode with an exception.
 */
#include "WeatherFeature/WeatherWireFormats.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

using nlohmann::json;

// Translates the library's own exceptions into JsonDecodingError, so callers have one type to
// catch. An empty body and extra text after the JSON value are parse errors too.
json parsed(const std::vector<std::uint8_t>& body) {
    try {
        return json::parse(body.begin(), body.end());
    } catch (const json::exception& error) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, error.what());
    }
}

// Returns a reference into object, not a copy, so it must not outlive the parsed document.
const json& requiredArray(const json& object, std::string_view key) {
    const auto& member = decoding::requiredMember(object, key);
    if (!member.is_array()) {
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, std::string(key) + " is not an array");
    }
    return member;
}

// One element that isn't a number fails the whole array; none is skipped, so positions in the
// result match those in the JSON.
std::vector<double> numbers(const json& object, std::string_view key) {
    std::vector<double> values;
    for (const auto& value : requiredArray(object, key)) {
        values.push_back(decoding::number(value, key));
    }
    return values;
}

OpenMeteoLocation location(const json& object) {
    return {
        .name = decoding::string(decoding::requiredMember(object, "name"), "name"),
        .latitude = decoding::number(decoding::requiredMember(object, "latitude"), "latitude"),
        .longitude = decoding::number(decoding::requiredMember(object, "longitude"), "longitude"),
        .admin1 = decoding::optionalString(object, "admin1"),
        .country = decoding::optionalString(object, "country"),
    };
}

// The period may be missing, which gives nullopt, but one that is there must hold summary and
// symbol_code, or decoding throws.
std::optional<std::string> periodSymbol(const json& data, std::string_view key) {
    const auto* period = decoding::optionalMember(data, key);
    if (period == nullptr) {
        return std::nullopt;
    }
    const auto& summary = decoding::requiredMember(*period, "summary");
    return decoding::string(decoding::requiredMember(summary, "symbol_code"), "symbol_code");
}

// The readings sit under data, instant, details, while the period symbols hang directly off data.
// Temperature is the one required reading; humidity and wind may be absent.
MetNoForecastResponse::Entry metNoEntry(const json& entry) {
    const auto& data = decoding::requiredMember(entry, "data");
    const auto& details = decoding::requiredMember(decoding::requiredMember(data, "instant"), "details");
    return {
        .airTemperature = decoding::number(decoding::requiredMember(details, "air_temperature"), "air_temperature"),
        .relativeHumidity = decoding::optionalNumber(details, "relative_humidity"),
        .windSpeed = decoding::optionalNumber(details, "wind_speed"),
        .next1HoursSymbol = periodSymbol(data, "next_1_hours"),
        .next6HoursSymbol = periodSymbol(data, "next_6_hours"),
        .next12HoursSymbol = periodSymbol(data, "next_12_hours"),
    };
}

} // namespace

std::string OpenMeteoLocation::displayName() const {
    std::string joined;
    const std::optional<std::string> parts[] = {name, admin1, country};
    // The name is wrapped as an optional too, so one loop can treat all three alike.
    for (const auto& part : parts) {
        if (part && !part->empty()) {
            // The separator depends on what is already joined, not on the position: "Paris", no
            // region and "France" give "Paris, France", and an empty name leaves no leading comma.
            joined += (joined.empty() ? "" : ", ") + *part;
        }
    }
    return joined;
}

OpenMeteoGeocodingResponse decodeOpenMeteoGeocoding(const std::vector<std::uint8_t>& body) {
    const auto document = parsed(body);
    OpenMeteoGeocodingResponse response;
    if (const auto* results = decoding::optionalMember(document, "results")) {
        if (!results->is_array()) {
            throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, "results is not an array");
        }
        // Creates the list before the loop, so an empty array yields an empty list, while a
        // missing results key leaves nullopt.
        response.results.emplace();
        for (const auto& result : *results) {
            response.results->push_back(location(result));
        }
    }
    return response;
}

OpenMeteoForecastResponse decodeOpenMeteoForecast(const std::vector<std::uint8_t>& body) {
    const auto document = parsed(body);
    const auto& current = decoding::requiredMember(document, "current");
    const auto number = [&current](std::string_view key) {
        return decoding::number(decoding::requiredMember(current, key), key);
    };
    const auto integer = [&current](std::string_view key) {
        return decoding::int64(decoding::requiredMember(current, key), key);
    };
    OpenMeteoForecastResponse response{
        .current =
            {
                .temperature = number("temperature_2m"),
                .apparentTemperature = number("apparent_temperature"),
                .relativeHumidity = number("relative_humidity_2m"),
                .weatherCode = integer("weather_code"),
                .windSpeed = number("wind_speed_10m"),
                .isDay = integer("is_day"),
            },
        .daily = std::nullopt,
    };
    // Daily values may be absent as a whole, but once the object is there, both arrays are
    // required.
    if (const auto* daily = decoding::optionalMember(document, "daily")) {
        response.daily = OpenMeteoForecastResponse::Daily{
            .temperatureMax = numbers(*daily, "temperature_2m_max"),
            .temperatureMin = numbers(*daily, "temperature_2m_min"),
        };
    }
    return response;
}

MetNoForecastResponse decodeMetNoForecast(const std::vector<std::uint8_t>& body) {
    const auto document = parsed(body);
    MetNoForecastResponse response;
    // Entries keep the order of the JSON array; nothing is sorted here, and an empty array gives
    // an empty series.
    for (const auto& entry : requiredArray(decoding::requiredMember(document, "properties"), "timeseries")) {
        response.timeseries.push_back(metNoEntry(entry));
    }
    return response;
}

} // namespace kestrovane
