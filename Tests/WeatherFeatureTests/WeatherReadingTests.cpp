/*
 * Covers the way from a forecast service's answer to the text on a card: building request
 * addresses, decoding JSON, turning a decoded answer into a reading, and formatting its values for
 * a locale. The sun's elevation is tested as well, because a reading falls back to it when the
 * forecast does not say whether it is day. Most tests are tables of cases, each traced by name or
 * input so that a failure shows which row broke.
 */
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "WeatherFeature/SolarElevation.hpp"
#include "WeatherFeature/WeatherForecastReading.hpp"
#include "WeatherFeature/WeatherLookupError.hpp"
#include "WeatherFeature/WeatherMeasurementFormatter.hpp"
#include "WeatherFeature/WeatherRequests.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

// 2024-03-20 and 2024-06-21, 00:00 UTC.
const WallTime equinox = WallTime(1710892800s);
const WallTime solstice = WallTime(1718928000s);

std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

struct ElevationCase {
    const char* name;
    WallTime date;
    double latitude;
    double longitude;
    double expected;
};

TEST(SolarElevationTest, MatchesWorkedValuesAndClampsLatitude) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Longitude counts positive to the east. Oslo at 10.75 is 43 minutes ahead of Greenwich by the
    // sun (4 minutes a degree), so at 12:00 UTC its sun is already past the highest point and
    // stands at 52.8 instead of about 53.5 degrees.
    const std::vector<ElevationCase> cases = {
        {"equator at noon", equinox + 12h, 0, 0, 88.2},
        {"equator at midnight", equinox, 0, 0, -88.1},
        {"Oslo at noon", solstice + 12h, 59.91, 10.75, 52.8},
        {"Oslo at midnight", solstice, 59.91, 10.75, -6.2},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_NEAR(solarElevation(testCase.date, testCase.latitude, testCase.longitude), testCase.expected, 0.1);
    }
    // A date and place that cannot be computed give 90, the sun overhead, so a caller that asks
    // whether the sun is up gets day. One bad coordinate is enough.
    EXPECT_EQ(solarElevation(equinox, nan, 0), 90);
    EXPECT_EQ(solarElevation(equinox, 0, infinity), 90);
    EXPECT_EQ(solarElevation(equinox, -infinity, 0), 90);
    // Latitudes beyond a pole are clamped to it and not refused: 95 gives the same result as 90,
    // and -95 the same as -90.
    EXPECT_EQ(solarElevation(solstice + 12h, 95, 10), solarElevation(solstice + 12h, 90, 10));
    EXPECT_EQ(solarElevation(solstice + 12h, -95, 10), solarElevation(solstice + 12h, -90, 10));
    // At the pole the result has to stay a number within range at every hour. A NaN would fail
    // both comparisons.
    for (int hour = 0; hour < 24; ++hour) {
        const auto elevation = solarElevation(solstice + std::chrono::hours(hour), 90, 0);
        EXPECT_GE(elevation, -90);
        EXPECT_LE(elevation, 90);
    }
}

// The three symbols stand for the next one, six and twelve hours. Leaving one out makes the
// reading look at the next longer period.
MetNoForecastResponse::Entry metEntry(std::optional<std::string> next1, std::optional<std::string> next6 = {},
                                      std::optional<std::string> next12 = {}) {
    return {.airTemperature = 3,
            .relativeHumidity = std::nullopt,
            .windSpeed = 5,
            .next1HoursSymbol = std::move(next1),
            .next6HoursSymbol = std::move(next6),
            .next12HoursSymbol = std::move(next12)};
}

struct SymbolCase {
    const char* name;
    MetNoForecastResponse::Entry entry;
    WallTime now;
    const char* condition;
    bool isDay;
};

TEST(WeatherForecastReadingTest, MetNorwayTakesTheFirstPeriodsSymbolAndFallsBackToTheSun) {
    // The suffix decides day or night even against the clock: "_night" at noon is night, "_day" at
    // midnight is day, and "_polartwilight" counts as night. Without a suffix the sun at the given
    // place decides, so "rain" in Oslo is day at noon and night at midnight, when the sun is 6.2
    // degrees below the horizon. With no symbol at all the condition is "Weather" and the sun
    // still sets the flag.
    const std::vector<SymbolCase> cases = {
        {"night symbol at noon", metEntry("partlycloudy_night"), solstice + 12h, "Partly Cloudy", false},
        {"day symbol at midnight", metEntry("fair_day"), solstice, "Mainly Clear", true},
        {"polar twilight at midnight", metEntry("clearsky_polartwilight"), solstice, "Clear", false},
        {"no suffix at noon", metEntry("rain"), solstice + 12h, "Rain", true},
        {"no suffix at midnight", metEntry("rain"), solstice, "Rain", false},
        {"six hours only", metEntry(std::nullopt, "snow_day"), solstice, "Snow", true},
        {"twelve hours only", metEntry(std::nullopt, std::nullopt, "fog"), solstice, "Fog", false},
        {"no period", metEntry(std::nullopt), solstice + 12h, "Weather", true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto reading = WeatherForecastReading::metNorway({{testCase.entry}}, testCase.now, 59.91, 10.75);
        EXPECT_EQ(reading.condition, testCase.condition);
        EXPECT_EQ(reading.isDay, testCase.isDay);
    }
}

TEST(WeatherForecastReadingTest, MetNorwayConvertsWindAndLeavesMissingHumidityAbsent) {
    const auto reading = WeatherForecastReading::metNorway({{metEntry("cloudy")}}, solstice, 0, 0);
    // The entry's wind is in metres per second and the reading's in km/h: 5 times 3.6 is 18.
    EXPECT_DOUBLE_EQ(reading.windSpeed, 18);
    EXPECT_EQ(reading.relativeHumidity, std::nullopt);
    EXPECT_EQ(reading.apparentTemperature, std::nullopt);
    EXPECT_EQ(reading.highTemperature, std::nullopt);
    // Without any entry there is nothing to read, so the lookup fails and no empty reading is
    // made.
    EXPECT_THROW((void)WeatherForecastReading::metNorway({}, solstice, 0, 0), WeatherLookupError);
    auto gale = metEntry("cloudy");
    // Finite by itself, but times 3.6 it exceeds the largest double, about 1.8e308. The check
    // therefore has to look at the converted value.
    gale.windSpeed = 1e308;
    EXPECT_THROW((void)WeatherForecastReading::metNorway({{gale}}, solstice, 0, 0), WeatherLookupError);
}

TEST(WeatherForecastReadingTest, OpenMeteoReadsDayFlagAndTodaysRange) {
    const auto forecast = [](std::int64_t isDay, std::optional<OpenMeteoForecastResponse::Daily> daily) {
        return OpenMeteoForecastResponse{.current = {.temperature = 12,
                                                     .apparentTemperature = 10,
                                                     .relativeHumidity = 64.6,
                                                     .weatherCode = 2,
                                                     .windSpeed = 12.5,
                                                     .isDay = isDay},
                                         .daily = std::move(daily)};
    };
    // Highs come first, then lows, one per day. Today is the first of each, so 15 and 4 are
    // expected.
    const OpenMeteoForecastResponse::Daily today{{15, 16}, {4, 5}};
    EXPECT_TRUE(WeatherForecastReading::openMeteo(forecast(1, today)).isDay);
    EXPECT_FALSE(WeatherForecastReading::openMeteo(forecast(0, today)).isDay);
    // Only 1 means day. Testing for non-zero would wrongly accept 2.
    EXPECT_FALSE(WeatherForecastReading::openMeteo(forecast(2, today)).isDay);
    const auto reading = WeatherForecastReading::openMeteo(forecast(1, today));
    EXPECT_EQ(reading.condition, "Partly Cloudy");
    EXPECT_EQ(reading.highTemperature, 15);
    EXPECT_EQ(reading.lowTemperature, 4);
    EXPECT_EQ(reading.apparentTemperature, 10);
    const auto withoutDaily = WeatherForecastReading::openMeteo(forecast(1, std::nullopt));
    EXPECT_EQ(withoutDaily.highTemperature, std::nullopt);
    // The daily block is present here but its lists are empty, which must give an absent value and
    // not a read of a first element that does not exist.
    EXPECT_EQ(WeatherForecastReading::openMeteo(forecast(1, OpenMeteoForecastResponse::Daily{})).lowTemperature,
              std::nullopt);
}

TEST(WeatherWireFormatsTest, GeocodingResultsMayBeEmptyMissingOrNull) {
    for (const char* body : {R"({"results": []})", R"({})", R"({"results": null})"}) {
        SCOPED_TRACE(body);
        // A missing or null list may decode to an absent one and an empty list to an empty one, so
        // a caller has to handle both as nothing found.
        const auto results = decodeOpenMeteoGeocoding(bytes(body)).results;
        EXPECT_TRUE(!results || results->empty());
    }
    const auto found = decodeOpenMeteoGeocoding(
        bytes(R"({"results": [{"name": "Paris", "latitude": 48.85, "longitude": 2.35, "admin1": "", "country": "France",
                 "elevation": 42}]})"));
    ASSERT_TRUE(found.results && found.results->size() == 1);
    // The empty "admin1" is skipped, so no stray comma appears, and the unknown "elevation" key
    // does no harm.
    EXPECT_EQ(found.results->front().displayName(), "Paris, France");
    EXPECT_EQ((OpenMeteoLocation{.name = "Lima"}).displayName(), "Lima");
    // Equal parts are not merged: a city and a region of the same name both appear.
    EXPECT_EQ((OpenMeteoLocation{.name = "Oslo", .admin1 = "Oslo", .country = "Norway"}).displayName(),
              "Oslo, Oslo, Norway");
}

TEST(WeatherWireFormatsTest, RefusesMalformedAnswers) {
    EXPECT_THROW((void)decodeOpenMeteoGeocoding(bytes("not json")), JsonDecodingError);
    // A result without coordinates makes the whole answer fail; it is not dropped from the list.
    EXPECT_THROW((void)decodeOpenMeteoGeocoding(bytes(R"({"results": [{"name": "Paris"}]})")), JsonDecodingError);
    // "country" may be left out, but when it is there it has to be a string.
    EXPECT_THROW((void)decodeOpenMeteoGeocoding(bytes(R"({"results": [{"name": "P", "latitude": 1, "longitude": 2,
                                                          "country": 7}]})")),
                 JsonDecodingError);
    // A complete current block, used first to show that it decodes alone. The failure after it is
    // then due to the daily block, which has highs but no lows.
    const std::string current = R"("current": {"temperature_2m": 1, "apparent_temperature": 0,
        "relative_humidity_2m": 80, "weather_code": 3, "wind_speed_10m": 4, "is_day": 1})";
    EXPECT_NO_THROW((void)decodeOpenMeteoForecast(bytes("{" + current + "}")));
    EXPECT_THROW((void)decodeOpenMeteoForecast(bytes("{" + current + R"(, "daily": {"temperature_2m_max": [3]}})")),
                 JsonDecodingError);
    EXPECT_THROW((void)decodeOpenMeteoForecast(bytes(R"({"current": null})")), JsonDecodingError);
    EXPECT_THROW((void)decodeMetNoForecast(bytes(R"({"properties": {"timeseries": [{"data": {}}]}})")),
                 JsonDecodingError);
    // Humidity may be null and the wind speed and the one-hour period may be missing. Only what is
    // present is filled in.
    const auto met = decodeMetNoForecast(bytes(R"({"properties": {"timeseries": [{"time": "x", "data": {
        "instant": {"details": {"air_temperature": -1.5, "relative_humidity": null}},
        "next_6_hours": {"summary": {"symbol_code": "sleet"}}}}]}})"));
    ASSERT_EQ(met.timeseries.size(), 1U);
    EXPECT_EQ(met.timeseries[0].airTemperature, -1.5);
    EXPECT_EQ(met.timeseries[0].relativeHumidity, std::nullopt);
    EXPECT_EQ(met.timeseries[0].next6HoursSymbol, "sleet");
}

TEST(WeatherRequestsTest, EncodesPlacesAndWritesCoordinatesLocaleIndependently) {
    const auto endpoints = WeatherEndpoints::sharing("http://127.0.0.1:8080");
    // The place is encoded as UTF-8 bytes, so "É" becomes %C3%89, and the comma and space are
    // escaped too.
    EXPECT_EQ(WeatherRequests::geocodingURL(endpoints, "Saint-Étienne, FR"),
              "http://127.0.0.1:8080/v1/search?name=Saint-%C3%89tienne%2C%20FR&count=1&language=en&format=json");
    // Coordinates are rounded to four decimals here: 10.74609 becomes 10.7461. The forecast
    // address below keeps all digits given, and a very small value comes out in exponent form.
    EXPECT_EQ(WeatherRequests::metNorwayURL(endpoints, 59.91273, 10.74609),
              "http://127.0.0.1:8080/weatherapi/locationforecast/2.0/compact?lat=59.9127&lon=10.7461");
    EXPECT_EQ(WeatherRequests::forecastURL(endpoints, 59.91273, 0.00001),
              "http://127.0.0.1:8080/v1/forecast?latitude=59.91273&longitude=1e-05&current=temperature_2m%2C"
              "apparent_temperature%2Crelative_humidity_2m%2Cweather_code%2Cwind_speed_10m%2Cis_day&daily="
              "temperature_2m_max%2Ctemperature_2m_min&temperature_unit=celsius&wind_speed_unit=kmh&timezone=auto");
    // A base that is no address, or one with a scheme like file, yields no request at all.
    EXPECT_EQ(WeatherRequests::geocodingURL(WeatherEndpoints::sharing("not a url"), "Oslo"), std::nullopt);
    EXPECT_EQ(WeatherRequests::geocodingURL(WeatherEndpoints::sharing("file:///tmp"), "Oslo"), std::nullopt);
}

struct FormatCase {
    const char* locale;
    double celsius;
    const char* temperature;
};

TEST(WeatherMeasurementFormatterTest, FormatsInTheLocalesWeatherUnit) {
    // The value is converted before it is rounded: 21.4 °C is 70.52 °F and shows as 71°, whereas
    // rounding first would give 21 °C, 69.8 °F and 70°.
    const std::vector<FormatCase> cases = {
        {"de_DE", 21.4, "21°"}, {"de_DE", -3.6, "-4°"}, {"en_GB", 21.4, "21°"},
        {"en_US", 21.4, "71°"}, {"en_US", -40, "-40°"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.locale) + " " + std::to_string(testCase.celsius));
        EXPECT_EQ(WeatherMeasurementFormatter(testCase.locale).temperatureText(testCase.celsius), testCase.temperature);
    }
    EXPECT_EQ(WeatherMeasurementFormatter("en_US").humidityText(64.6), "65%");
    // German puts a no-break space before the percent sign, so comparing with an ordinary space
    // would fail.
    EXPECT_EQ(WeatherMeasurementFormatter("de_DE").humidityText(64.6), "65\u00a0%");
}

TEST(WeatherMeasurementFormatterTest, RoundsWindHalfAwayFromZero) {
    // Halves move away from zero on both sides: 12.5 gives 13 and -2.5 gives -3. Infinity, NaN and
    // 1e19, which is too large for a signed 64-bit integer, give no text.
    const std::vector<std::pair<double, std::optional<std::string>>> cases = {
        {12.5, "13 km/h"},
        {12.49, "12 km/h"},
        {-2.5, "-3 km/h"},
        {0, "0 km/h"},
        {18.000000000000004, "18 km/h"},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {1e19, std::nullopt},
    };
    for (const auto& [speed, text] : cases) {
        SCOPED_TRACE(speed);
        EXPECT_EQ(WeatherMeasurementFormatter::windText(speed), text);
    }
}

} // namespace
} // namespace kestrovane
