/*
 * Checks how a weather snapshot and the query behind it become a launcher command. The symbol
 * depends on the condition text, the time of day and the loading flag; the rest of the command
 * mixes what the user typed with what the lookup returned.
 */
#include "LauncherFeature/Weather/LauncherWeatherCommandMapper.hpp"

#include "Support/ShippedSymbols.hpp"
#include "WeatherFeature/WeatherQueryParser.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace kestrovane {
namespace {

// Sets only the fields that the symbol choice and the basic row need. Tests add optional values
// such as wind themselves.
WeatherSnapshot available(const char* condition, bool isDay) {
    return {.locationName = "Oslo",
            .condition = condition,
            .temperature = "3°",
            .isDay = isDay,
            .state = WeatherSnapshotAvailable{}};
}

struct SymbolCase {
    const char* condition;
    bool isDay;
    const char* symbol;
};

TEST(LauncherWeatherCommandMapperTest, PicksTheRowSymbolByConditionAndTimeOfDay) {
    // Conditions are matched by words inside the text, without regard to case, and the order of
    // the checks matters. "RAIN AND THUNDER" gives cloud.rain because rain wins over thunder, and
    // "Partly Cloudy" must be caught before the plain cloud. Texts that match nothing, such as
    // "Weather", fall back to cloud.sun by day and cloud.moon by night.
    const std::vector<SymbolCase> cases = {
        {"Rain Showers", true, "cloud.rain"},
        {"Drizzle", false, "cloud.rain"},
        {"Snow Showers", true, "cloud.snow"},
        {"Thunderstorm", true, "cloud.bolt.rain"},
        {"Fog", false, "cloud.fog"},
        {"Partly Cloudy", true, "cloud.sun"},
        {"Partly Cloudy", false, "cloud.moon"},
        {"Overcast", true, "cloud"},
        {"Cloudy", false, "cloud"},
        {"Windy", true, "wind"},
        {"Mainly Clear", true, "sun.max"},
        {"Clear", false, "moon.stars"},
        {"Sunny", true, "sun.max"},
        {"Weather", true, "cloud.sun"},
        {"Unavailable", false, "cloud.moon"},
        {"RAIN AND THUNDER", true, "cloud.rain"},
    };
    // The cases take every branch, so these are all the symbols the row can show.
    std::set<std::string> symbols;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.condition);
        const auto symbol =
            LauncherWeatherCommandMapper::symbolName(available(testCase.condition, testCase.isDay), false);
        EXPECT_EQ(symbol, testCase.symbol);
        symbols.insert(symbol);
    }
    // Loading overrides the condition: a clear day would give sun.max, but the flag turns it into
    // cloud.
    const auto loading = LauncherWeatherCommandMapper::symbolName(available("Clear", true), true);
    EXPECT_EQ(loading, "cloud");
    symbols.insert(loading);
    EXPECT_THAT(test::symbolsWithoutDrawing(symbols), ::testing::IsEmpty());
}

TEST(LauncherWeatherCommandMapperTest, BuildsAFindableCommandThatKeepsTheLauncherOpen) {
    // The optional is read without a check, so this text must stay one that the parser accepts.
    const auto query = *WeatherQueryParser::query("clima Ciudad de México");
    auto snapshot = available("Partly Cloudy", false);
    snapshot.highTemperature = "5°";
    snapshot.wind = "18 km/h";
    const auto command = LauncherWeatherCommandMapper::command(query, snapshot);

    EXPECT_EQ(command.identity().category, CommandCategory::weather);
    EXPECT_EQ(command.identity().usageKey, query.id);
    EXPECT_EQ(command.identity().usageTrackingPolicy, LauncherCommandUsageTrackingPolicy::eligible);
    // The place among the keywords comes from the typed query, not from the snapshot, whose
    // location is Oslo. The command is thus found by what the user wrote.
    EXPECT_EQ(command.search().keywords(),
              (std::vector<std::string>{"weather", "forecast", "clima", "tiempo", "Ciudad de México"}));
    EXPECT_EQ(command.search().priority(), -1100);
    EXPECT_FALSE(command.execution().dismissesLauncher);
    EXPECT_EQ(command.presentation().accessory.rendering, LauncherCommandAccessory::Rendering::badge);
    // Compares the whole content at once, so a field that the snapshot leaves unset, such as
    // humidity, must also stay at its default here.
    EXPECT_EQ(*command.content().weatherContent(), (LauncherWeatherContent{.locationName = "Oslo",
                                                                           .condition = "Partly Cloudy",
                                                                           .temperature = "3°",
                                                                           .highTemperature = "5°",
                                                                           .wind = "18 km/h",
                                                                           .isDay = false,
                                                                           .isLoading = false}));
}

} // namespace
} // namespace kestrovane
