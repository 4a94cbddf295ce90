/*
 * Derives what the weather card shows from its snapshot, and its sizes and chrome from the variant
 * and selection. The symbol, its colour and the background each fold the condition again and
 * search it for words, so the order of those tests decides mixed conditions. The functions share
 * no state beyond constant colour tables, and each can be called alone.
 */
#include "LauncherFeature/Weather/WeatherCardView.hpp"

#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane::WeatherCardView {
namespace {

using Gradient = std::array<SRGBColor, 3>;

constexpr SRGBColor white{1, 1, 1};
constexpr SRGBColor sunYellow{1.0, 0.86, 0.06};

struct ConditionGradients {
    Gradient day;
    Gradient night;
};

// Used by day and night alike, as is the thunder gradient.
constexpr Gradient errorGradient = {{{0.22, 0.24, 0.31}, {0.34, 0.36, 0.45}, {0.42, 0.44, 0.52}}};
constexpr Gradient thunderGradient = {{{0.07, 0.07, 0.14}, {0.19, 0.18, 0.33}, {0.42, 0.35, 0.56}}};
constexpr ConditionGradients rainGradients = {
    {{{0.17, 0.28, 0.39}, {0.35, 0.47, 0.58}, {0.55, 0.64, 0.72}}},
    {{{0.04, 0.06, 0.13}, {0.10, 0.13, 0.25}, {0.17, 0.24, 0.38}}},
};
constexpr ConditionGradients snowGradients = {
    {{{0.30, 0.43, 0.56}, {0.56, 0.70, 0.82}, {0.82, 0.90, 0.95}}},
    {{{0.05, 0.07, 0.15}, {0.13, 0.17, 0.30}, {0.24, 0.34, 0.50}}},
};
// Shared by fog, cloud and overcast.
constexpr ConditionGradients cloudGradients = {
    {{{0.29, 0.38, 0.49}, {0.48, 0.56, 0.66}, {0.67, 0.73, 0.80}}},
    {{{0.06, 0.07, 0.16}, {0.11, 0.13, 0.27}, {0.18, 0.25, 0.40}}},
};
// Also the fallback for conditions that match no word.
constexpr ConditionGradients clearGradients = {
    {{{0.04, 0.26, 0.50}, {0.20, 0.48, 0.72}, {0.58, 0.78, 0.92}}},
    {{{0.03, 0.04, 0.11}, {0.08, 0.10, 0.23}, {0.18, 0.23, 0.38}}},
};

} // namespace

// "Oslo , Norway" gives "Oslo"; an empty name comes back empty.
std::string displayName(const std::string& locationName) {
    const auto pieces = text::nonEmptyPieces(locationName, ',');
    if (!pieces.empty()) {
        if (auto first = text::trimmed(pieces.front()); !first.empty()) {
            return first;
        }
    }
    return locationName;
}

// The rules search for lower-case, unaccented words, so a condition must pass through here before
// it is compared.
std::string normalizedCondition(const std::string& condition) {
    return text::lowercased(text::foldedCaseAndDiacritics(condition));
}

// Thunder is tested before rain, the reverse of the row icon's order in
// LauncherWeatherCommandMapper: "thunder with rain" shows the bolt here and plain rain there. An
// unrecognised condition falls through to the sun or moon.
std::string symbolName(const WeatherCardSnapshot& snapshot) {
    const auto condition = normalizedCondition(snapshot.condition);
    const auto has = [&condition](std::string_view fragment) { return text::contains(condition, fragment); };
    if (has("thunder")) {
        return "cloud.bolt.rain.fill";
    }
    if (has("rain") || has("drizzle")) {
        return "cloud.rain.fill";
    }
    if (has("snow")) {
        return "cloud.snow.fill";
    }
    if (has("fog")) {
        return "cloud.fog.fill";
    }
    if (has("partly") && has("cloud")) {
        return snapshot.isDay ? "cloud.sun.fill" : "cloud.moon.fill";
    }
    if (has("cloud") || has("overcast")) {
        return "cloud.fill";
    }
    return snapshot.isDay ? "sun.max.fill" : "moon.stars.fill";
}

// Goes by the condition's words, not by the chosen symbol: "Mist" by day gets the fallback sun
// symbol but stays white, while "Sunny" turns it yellow.
SRGBColor symbolColor(const WeatherCardSnapshot& snapshot) {
    const auto condition = normalizedCondition(snapshot.condition);
    return snapshot.isDay && (text::contains(condition, "clear") || text::contains(condition, "sun")) ? sunYellow
                                                                                                      : white;
}

// The first case that applies wins, so loading hides an error and an error hides the readings.
std::string detailText(const WeatherCardSnapshot& snapshot) {
    if (snapshot.isLoading) {
        return "Loading...";
    }
    if (snapshot.errorMessage) {
        return *snapshot.errorMessage;
    }
    // Both temperatures are needed; with only one, the line falls back to feels-like and humidity.
    if (snapshot.highTemperature && snapshot.lowTemperature) {
        return "H:" + *snapshot.highTemperature + " L:" + *snapshot.lowTemperature;
    }
    std::string detail;
    if (snapshot.feelsLike) {
        detail = "Feels " + *snapshot.feelsLike;
    }
    if (snapshot.humidity) {
        // The right-hand parentheses build a std::string first; without them two character
        // pointers would be added, which doesn't compile. The separator appears only after a
        // feels-like text, and with neither reading the result is empty.
        detail += (detail.empty() ? "" : " · ") + ("Humidity " + *snapshot.humidity);
    }
    return detail;
}

std::array<SRGBColor, 3> gradientColors(const WeatherCardSnapshot& snapshot) {
    // An error overrides the condition and the time of day. Loading isn't looked at here, so a
    // loading card is coloured by its condition.
    if (snapshot.errorMessage) {
        return errorGradient;
    }
    const auto condition = normalizedCondition(snapshot.condition);
    const auto has = [&condition](std::string_view fragment) { return text::contains(condition, fragment); };
    if (has("thunder")) {
        return thunderGradient;
    }
    // Binds to one of the constant tables without copying; the first match wins, so "rain and
    // snow" takes the rain colours.
    const auto& gradients = has("rain") || has("drizzle")                   ? rainGradients
                            : has("snow")                                   ? snowGradients
                            : has("fog") || has("cloud") || has("overcast") ? cloudGradients
                                                                            : clearGradients;
    return snapshot.isDay ? gradients.day : gradients.night;
}

// The values are positional and follow the field order of WeatherCardMetrics: two paddings,
// height, corner radius, then the place, temperature, condition, detail and symbol fonts. Swapping
// two fields of the same type there would still compile but change the layout.
WeatherCardMetrics metrics(bool showsActionChip) {
    using enum WeatherCardFontWeight;
    if (showsActionChip) {
        return {18, 12, 82, 24, {16, semibold}, {28, semibold}, {14, medium}, {12, semibold}, {20, semibold}};
    }
    return {22, 15, 94, 28, {15, semibold}, {25, semibold}, {13, medium}, {11.5, semibold}, {18, semibold}};
}

// Shadow opacity is set for both variants, but radius and offset stay 0 without the action chip. A
// selected row, for example, gets a 1.5 outline and a shadow of radius 16 moved down by 7.
WeatherCardChrome chrome(bool isSelected, bool showsActionChip) {
    WeatherCardChrome chrome{
        .outlineOpacity = isSelected ? 0.24 : 0.1,
        .outlineWidth = isSelected ? 1.5 : 1,
        .shadowOpacity = isSelected ? 0.28 : 0.18,
        .shadowRadius = 0,
        .shadowOffsetY = 0,
    };
    // The search surface's card sits on glass and casts no shadow.
    if (showsActionChip) {
        chrome.shadowRadius = isSelected ? 16 : 10;
        chrome.shadowOffsetY = 7;
    }
    return chrome;
}

} // namespace kestrovane::WeatherCardView
