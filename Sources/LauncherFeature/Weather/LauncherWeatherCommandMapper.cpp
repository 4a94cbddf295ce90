/*
 * Turns a weather query and its snapshot into one launcher row. The snapshot's state settles the
 * texts first; these then feed the card content, the visible row and the message of its no-op
 * action. The icon is chosen apart from them, by searching the condition text for known words.
 */
#include "LauncherFeature/Weather/LauncherWeatherCommandMapper.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "WeatherFeature/WeatherQueryParser.hpp"

#include <optional>

namespace kestrovane::LauncherWeatherCommandMapper {
namespace {

// Weather answers rank just behind the calculator's.
constexpr std::int64_t answerPriority = -1100;

// What the snapshot's state decides.
struct StateTexts {
    std::string subtitle;
    std::string accessory;
    // Carried by the row's no-op action; empty while loading.
    std::string actionMessage;
    bool isLoading = false;
    std::optional<std::string> errorMessage;
};

// A state that is neither failed nor loading counts as loaded. "Clear" at "7°" in Oslo then gives
// the subtitle "Clear in Oslo", the accessory "7°" and the action message "Clear, 7°". The other
// two states show the query's location, not the snapshot's.
StateTexts stateTexts(const WeatherQuery& query, const WeatherSnapshot& snapshot) {
    if (const auto* failed = std::get_if<WeatherSnapshotFailed>(&snapshot.state)) {
        return {query.displayLocation, failed->message, failed->message, false, failed->message};
    }
    if (std::holds_alternative<WeatherSnapshotLoading>(snapshot.state)) {
        return {query.displayLocation, "Loading...", "", true, std::nullopt};
    }
    return {snapshot.condition + " in " + snapshot.locationName, snapshot.temperature,
            snapshot.condition + ", " + snapshot.temperature, false, std::nullopt};
}

} // namespace

LauncherCommand command(const WeatherQuery& query, const WeatherSnapshot& snapshot) {
    auto texts = stateTexts(query, snapshot);
    // The snapshot's fields are copied whatever its state, so readers must look at isLoading and
    // errorMessage before relying on them.
    LauncherWeatherContent content{
        .locationName = snapshot.locationName,
        .condition = snapshot.condition,
        .temperature = snapshot.temperature,
        .highTemperature = snapshot.highTemperature,
        .lowTemperature = snapshot.lowTemperature,
        .feelsLike = snapshot.feelsLike,
        .humidity = snapshot.humidity,
        .wind = snapshot.wind,
        .isDay = snapshot.isDay,
        .isLoading = texts.isLoading,
        .errorMessage = texts.errorMessage,
    };
    // The order in which these arguments are evaluated doesn't matter: each move empties a
    // different string, and the icon reads only the loading flag.
    return LauncherCommand(
        LauncherCommandIdentity(query.id, CommandCategory::weather, std::nullopt, std::nullopt, query.id),
        LauncherCommandPresentation{
            .title = "Weather",
            .subtitle = std::move(texts.subtitle),
            .icon = {.systemImage = symbolName(snapshot, texts.isLoading)},
            .accessory = {.text = std::move(texts.accessory)},
        },
        std::move(content), std::nullopt,
        LauncherCommandSearchMetadata({"weather", "forecast", "clima", "tiempo", query.displayLocation},
                                      answerPriority),
        LauncherCommandExecution{CommandAction::Noop{std::move(texts.actionMessage)}, false});
}

std::string symbolName(const WeatherSnapshot& snapshot, bool isLoading) {
    if (isLoading) {
        return "cloud";
    }
    const auto condition = WeatherQueryParser::normalized(snapshot.condition);
    const auto has = [&condition](std::string_view fragment) { return text::contains(condition, fragment); };
    // Rain is tested before thunder, so a thunderstorm that names rain shows rain.
    if (has("rain") || has("drizzle")) {
        return "cloud.rain";
    }
    if (has("snow")) {
        return "cloud.snow";
    }
    if (has("thunder")) {
        return "cloud.bolt.rain";
    }
    if (has("fog")) {
        return "cloud.fog";
    }
    // Has to come before the plain cloud test, which "partly cloudy" would also pass.
    if (has("partly") && has("cloud")) {
        return snapshot.isDay ? "cloud.sun" : "cloud.moon";
    }
    if (has("cloud") || has("overcast")) {
        return "cloud";
    }
    // Reached only when no earlier word matched, so "cloudy and windy" shows the cloud.
    if (has("wind")) {
        return "wind";
    }
    if (has("clear") || has("sun")) {
        return snapshot.isDay ? "sun.max" : "moon.stars";
    }
    // An empty or unrecognised condition ends here.
    return snapshot.isDay ? "cloud.sun" : "cloud.moon";
}

} // namespace kestrovane::LauncherWeatherCommandMapper
