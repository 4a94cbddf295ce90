/*
 * Pins down the look of the weather card: its symbol, colours, texts and sizes, each worked out by
 * static functions from a snapshot without drawing anything. A second part covers
 * WeatherResultCard, which turns a launcher command into such a snapshot and must cope with a
 * command that carries no weather. The expected values are written out in full, so a deliberate
 * change of design has to be made here too.
 */
#include "LauncherFeature/Weather/WeatherCardView.hpp"
#include "LauncherFeature/Weather/WeatherResultCard.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace kestrovane {
namespace {

using Gradient = std::array<SRGBColor, 3>;

// Each gradient holds three colours, compared exactly. Rain, snow, cloud and clear weather have a
// day and a night version; errors and thunder use one for both.
const Gradient errorGradient = {{{0.22, 0.24, 0.31}, {0.34, 0.36, 0.45}, {0.42, 0.44, 0.52}}};
const Gradient thunderGradient = {{{0.07, 0.07, 0.14}, {0.19, 0.18, 0.33}, {0.42, 0.35, 0.56}}};
const Gradient rainDay = {{{0.17, 0.28, 0.39}, {0.35, 0.47, 0.58}, {0.55, 0.64, 0.72}}};
const Gradient rainNight = {{{0.04, 0.06, 0.13}, {0.10, 0.13, 0.25}, {0.17, 0.24, 0.38}}};
const Gradient snowDay = {{{0.30, 0.43, 0.56}, {0.56, 0.70, 0.82}, {0.82, 0.90, 0.95}}};
const Gradient snowNight = {{{0.05, 0.07, 0.15}, {0.13, 0.17, 0.30}, {0.24, 0.34, 0.50}}};
const Gradient cloudDay = {{{0.29, 0.38, 0.49}, {0.48, 0.56, 0.66}, {0.67, 0.73, 0.80}}};
const Gradient cloudNight = {{{0.06, 0.07, 0.16}, {0.11, 0.13, 0.27}, {0.18, 0.25, 0.40}}};
const Gradient clearDay = {{{0.04, 0.26, 0.50}, {0.20, 0.48, 0.72}, {0.58, 0.78, 0.92}}};
const Gradient clearNight = {{{0.03, 0.04, 0.11}, {0.08, 0.10, 0.23}, {0.18, 0.23, 0.38}}};
const SRGBColor white{1, 1, 1};
const SRGBColor yellow{1.0, 0.86, 0.06};

// Leaves the optional details empty, so the detail line of a plain card is empty too until a test
// fills some in.
WeatherCardSnapshot card(const char* condition, bool isDay, std::optional<std::string> error = std::nullopt) {
    return {.locationName = "Oslo",
            .condition = condition,
            .temperature = "3°",
            .isDay = isDay,
            .errorMessage = std::move(error)};
}

struct LookCase {
    WeatherCardSnapshot snapshot;
    const char* symbol;
    SRGBColor symbolColor;
    Gradient gradient;
};

TEST(WeatherCardViewTest, ChoosesSymbolColourAndGradientByConditionAndTimeOfDay) {
    // An error decides the gradient before the condition is looked at, but it does not change the
    // symbol: a thunderstorm with an error keeps cloud.bolt.rain.fill on the error gradient. Fog
    // and overcast share the cloud gradients.
    const std::vector<LookCase> cases = {
        {card("Unavailable", true, "Weather unavailable"), "sun.max.fill", white, errorGradient},
        {card("Thunderstorm", false, "Weather unavailable"), "cloud.bolt.rain.fill", white, errorGradient},
        {card("Thunderstorm", true), "cloud.bolt.rain.fill", white, thunderGradient},
        {card("Thunderstorm", false), "cloud.bolt.rain.fill", white, thunderGradient},
        {card("Rain Showers", true), "cloud.rain.fill", white, rainDay},
        {card("Drizzle", false), "cloud.rain.fill", white, rainNight},
        {card("Snow", true), "cloud.snow.fill", white, snowDay},
        {card("Snow Showers", false), "cloud.snow.fill", white, snowNight},
        {card("Fog", true), "cloud.fog.fill", white, cloudDay},
        {card("Partly Cloudy", true), "cloud.sun.fill", white, cloudDay},
        {card("Partly Cloudy", false), "cloud.moon.fill", white, cloudNight},
        {card("Overcast", false), "cloud.fill", white, cloudNight},
        {card("Clear", true), "sun.max.fill", yellow, clearDay},
        {card("Sunny", true), "sun.max.fill", yellow, clearDay},
        {card("Clear", false), "moon.stars.fill", white, clearNight},
        {card("Mainly Clear", false), "moon.stars.fill", white, clearNight},
        {card("Loading", true), "sun.max.fill", white, clearDay},
    };
    // The cases take every branch, so these are all the symbols the card can draw.
    std::set<std::string> symbols;
    // The trace names condition and time of day, because the same condition appears in several
    // rows with different results.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.snapshot.condition + (testCase.snapshot.isDay ? " day" : " night"));
        EXPECT_EQ(WeatherCardView::symbolName(testCase.snapshot), testCase.symbol);
        // Yellow goes only with clear or sunny weather by day. "Loading" gets the same
        // sun.max.fill symbol and clear gradient, but in white, so the colour cannot be derived
        // from the symbol alone.
        EXPECT_EQ(WeatherCardView::symbolColor(testCase.snapshot), testCase.symbolColor);
        EXPECT_EQ(WeatherCardView::gradientColors(testCase.snapshot), testCase.gradient);
        symbols.insert(WeatherCardView::symbolName(testCase.snapshot));
    }
    EXPECT_THAT(test::symbolsWithoutDrawing(symbols), ::testing::IsEmpty());
}

TEST(WeatherCardViewTest, ShowsOnlyThePlaceOfAResolvedName) {
    // The shown name is the first part between commas that is not blank, with its outer spaces
    // removed. ", Lyon, France" starts with an empty part, so Lyon is shown. If no part has text,
    // as in " , ,", the name comes back unchanged, spaces included.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Oslo, Oslo, Norway", "Oslo"}, {"Paris", "Paris"}, {", Lyon, France", "Lyon"},
        {"  Quito  ", "Quito"},         {" , ,", " , ,"},   {"", ""},
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(WeatherCardView::displayName(name), shown);
    }
}

TEST(WeatherCardViewTest, DetailLinePrefersLoadingThenErrorThenHighAndLow) {
    // Fills every detail the line can use, so that the later cases show which one wins when
    // several are present.
    auto full = card("Clear", true);
    full.highTemperature = "25°";
    full.lowTemperature = "14°";
    full.feelsLike = "20°";
    full.humidity = "65%";
    auto feelsOnly = card("Clear", true);
    feelsOnly.feelsLike = "20°";
    auto humidityOnly = card("Clear", true);
    humidityOnly.humidity = "65%";
    auto feelsAndHumidity = feelsOnly;
    feelsAndHumidity.humidity = "65%";
    // The loading and failed cases start from the full card, which proves that both states hide
    // values that are available.
    auto loading = full;
    loading.isLoading = true;
    auto failed = full;
    failed.errorMessage = "Location not found";

    // High and low push out the other details, so the full card shows "H:25° L:14°" although it
    // also has a feels-like value and humidity. Without them the remaining two are joined by a
    // dot, and a single one stands alone with no separator.
    const std::vector<std::pair<WeatherCardSnapshot, const char*>> cases = {
        {loading, "Loading..."},   {failed, "Location not found"},
        {full, "H:25° L:14°"},     {feelsAndHumidity, "Feels 20° · Humidity 65%"},
        {feelsOnly, "Feels 20°"},  {humidityOnly, "Humidity 65%"},
        {card("Clear", true), ""},
    };
    for (const auto& [snapshot, detail] : cases) {
        SCOPED_TRACE(detail);
        EXPECT_EQ(WeatherCardView::detailText(snapshot), detail);
    }
}

TEST(WeatherCardViewTest, SizesFollowTheVariantAndTheSelection) {
    // The flag picks between two sets of sizes: true gives the lower card of 82, false the taller
    // one of 94.
    const auto row = WeatherCardView::metrics(true);
    EXPECT_EQ(row.height, 82);
    EXPECT_EQ(row.cornerRadius, 24);
    EXPECT_EQ(row.horizontalPadding, 18);
    EXPECT_EQ(row.temperatureFont, (WeatherCardFont{28, WeatherCardFontWeight::semibold}));
    const auto surface = WeatherCardView::metrics(false);
    EXPECT_EQ(surface.height, 94);
    EXPECT_EQ(surface.verticalPadding, 15);
    EXPECT_EQ(surface.detailFont, (WeatherCardFont{11.5, WeatherCardFontWeight::semibold}));
    EXPECT_EQ(surface.conditionFont, (WeatherCardFont{13, WeatherCardFontWeight::medium}));

    // Turning the first flag off weakens the chrome, for example from 16 to 10 in the fourth
    // value, while the last value stays at 7.
    EXPECT_EQ(WeatherCardView::chrome(true, true), (WeatherCardChrome{0.24, 1.5, 0.28, 16, 7}));
    EXPECT_EQ(WeatherCardView::chrome(false, true), (WeatherCardChrome{0.1, 1, 0.18, 10, 7}));
    // With the second flag off the shadow radius is 0, even though the first flag is on.
    EXPECT_EQ(WeatherCardView::chrome(true, false).shadowRadius, 0);
    EXPECT_EQ(WeatherResultCard::loadingIndicatorSize(true), 22);
    EXPECT_EQ(WeatherResultCard::loadingIndicatorSize(false), 20);
}

TEST(WeatherResultCardTest, ACommandWithoutWeatherDrawsAsLoadingFromItsRow) {
    // The category is weather but the content is the standard kind, so there is no weather content
    // to read and the card has to be built from the row's own texts.
    const LauncherCommand other(
        LauncherCommandIdentity("weather:oslo", CommandCategory::weather),
        LauncherCommandPresentation{.title = "Weather", .subtitle = "Oslo", .accessory = {.text = "Loading..."}},
        LauncherCommandContent::Standard{}, std::nullopt, LauncherCommandSearchMetadata({}, 0),
        LauncherCommandExecution{CommandAction::Noop{}, false});
    const auto snapshot = WeatherResultCard::snapshot(other);
    // The subtitle becomes the place and the accessory text becomes the temperature. Condition,
    // day and loading are fixed values for this fallback, not read from the command.
    EXPECT_EQ(snapshot, (WeatherCardSnapshot{.locationName = "Oslo",
                                             .condition = "Loading",
                                             .temperature = "Loading...",
                                             .isDay = true,
                                             .isLoading = true}));
    EXPECT_EQ(WeatherCardView::detailText(snapshot), "Loading...");
    // "Loading" matches no known condition, so by day it ends at the clear gradient and the card
    // has a background before any weather arrives.
    EXPECT_EQ(WeatherCardView::gradientColors(snapshot), clearDay);
}

} // namespace
} // namespace kestrovane
