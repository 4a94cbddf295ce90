/*
 * Checks two text mappings with tables of cases: typed text to a weather query, and a forecast
 * service's numeric or symbolic code to a condition name. A query needs a keyword first, followed
 * by nothing (the current location) or by a place. A condition that is not recognised becomes
 * "Weather" and not an error.
 */
#include "WeatherFeature/WeatherConditionMapper.hpp"
#include "WeatherFeature/WeatherQueryParser.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

WeatherQuery place(const char* id, const char* location) {
    return {.id = id, .displayLocation = location, .requestedLocation = location};
}

// No requested location is what marks this query. The id alone does not, since "weather current"
// yields the same id with a place set.
const WeatherQuery currentLocation{
    .id = "weather:current", .displayLocation = "Current Location", .requestedLocation = std::nullopt};

struct QueryCase {
    const char* text;
    std::optional<WeatherQuery> expected;
};

TEST(WeatherQueryParserTest, RecognisesKeywordsConnectorsAndPlaces) {
    // A leading "in" and then a leading "at" are dropped, in that order and only when a place
    // follows: "in at Paris" leaves "Paris", "at in Paris" leaves "in Paris", and a lone "in" is
    // itself the place. In ids, letters are lowercased and kept even outside ASCII, while other
    // characters each become a hyphen, so "St. Louis" gives "st--louis". When no letters remain,
    // as with "!!!", the id uses "value". A tab does not end the keyword.
    const std::vector<QueryCase> cases = {
        {"weather", currentLocation},
        {"Clima", currentLocation},
        {"TIEMPO", currentLocation},
        {"forecast", currentLocation},
        {"pronóstico", currentLocation},
        {"  Weather   in   New York  ", place("weather:new-york", "New York")},
        {"tiempo en Madrid", place("weather:madrid", "Madrid")},
        {"clima at Lima", place("weather:lima", "Lima")},
        {"pronóstico Ciudad de México", place("weather:ciudad-de-méxico", "Ciudad de México")},
        {"weather for Paris", place("weather:for-paris", "for Paris")},
        {"weather in", place("weather:in", "in")},
        {"weather in at Paris", place("weather:paris", "Paris")},
        {"weather at in Paris", place("weather:in-paris", "in Paris")},
        {"weather IN Oslo", place("weather:oslo", "Oslo")},
        {"weather current", place("weather:current", "current")},
        {"weather !!!", place("weather:value", "!!!")},
        {"Weather Madrid", place("weather:madrid", "Madrid")},
        {"weather madrid", place("weather:madrid", "madrid")},
        {"weather St. Louis", place("weather:st--louis", "St. Louis")},
        {"weather Zürich", place("weather:zürich", "Zürich")},
        {"weather 東京", place("weather:東京", "東京")},
        {"weatherman", std::nullopt},
        {"forecastle", std::nullopt},
        {"the weather", std::nullopt},
        {"weather\tParis", std::nullopt},
        {"", std::nullopt},
        {"   \n", std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(WeatherQueryParser::query(testCase.text), testCase.expected);
    }
}

TEST(WeatherQueryParserTest, CutsThePlaceByCharactersFromTheTypedText) {
    // "É" typed decomposed is one character of two scalars: the keyword's length is
    // counted in characters, so the place keeps its first letter whole.
    const auto query = WeatherQueryParser::query("TIEMPO E\u0301vora");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->displayLocation, "E\u0301vora");
    // Lowercasing leaves the accent as a separate scalar; the id is not composed into a single
    // "é".
    EXPECT_EQ(query->id, "weather:e\u0301vora");
}

TEST(WeatherConditionMapperTest, MapsWeatherCodes) {
    // The codes are matched one by one and not as ranges: 52 lies between 51 and 57, both
    // "Drizzle", yet maps to "Weather".
    const std::vector<std::pair<std::int64_t, const char*>> cases = {
        {0, "Clear"},         {1, "Mainly Clear"},  {2, "Partly Cloudy"}, {3, "Overcast"},      {45, "Fog"},
        {48, "Fog"},          {51, "Drizzle"},      {57, "Drizzle"},      {61, "Rain"},         {67, "Rain"},
        {71, "Snow"},         {77, "Snow"},         {80, "Rain Showers"}, {82, "Rain Showers"}, {85, "Snow Showers"},
        {86, "Snow Showers"}, {95, "Thunderstorm"}, {99, "Thunderstorm"}, {4, "Weather"},       {52, "Weather"},
        {-1, "Weather"},      {100, "Weather"},
    };
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(WeatherConditionMapper::condition(code), text);
    }
}

TEST(WeatherConditionMapperTest, MapsSymbolCodesByTheirFirstFragment) {
    // A code may hold several fragments, so their order decides: "rainandthunder" is a
    // thunderstorm although it also contains "rain", and "partlycloudy" has to be tried before
    // "cloudy". Spaces around the code and its letter case do not matter.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"rainandthunder", "Thunderstorm"},
        {"heavysnowshowers_day", "Snow"},
        {"lightsleet", "Snow"},
        {"rainshowers_night", "Rain"},
        {"drizzle", "Rain"},
        {"fog", "Fog"},
        {"partlycloudy_day", "Partly Cloudy"},
        {"cloudy", "Cloudy"},
        {"fair_night", "Mainly Clear"},
        {" ClearSky_Day ", "Clear"},
        {"", "Weather"},
        {"hail", "Weather"},
    };
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(WeatherConditionMapper::conditionForSymbolCode(code), text);
    }
}

} // namespace
} // namespace kestrovane
