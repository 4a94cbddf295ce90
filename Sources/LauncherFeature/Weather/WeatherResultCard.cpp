/*
 * Lets the card be drawn from any launcher command. Weather content is used when the command has
 * it, otherwise a placeholder is made from the row's texts; either is then reshaped into the
 * card's snapshot.
 */
#include "LauncherFeature/Weather/WeatherResultCard.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"

namespace kestrovane::WeatherResultCard {

LauncherWeatherContent content(const LauncherCommand& command) {
    if (const auto* weather = command.content().weatherContent()) {
        return *weather;
    }
    // "Loading" matches no condition word, so the placeholder gets the clear-day background and a
    // white sun symbol, and isLoading makes its detail line "Loading...".
    const auto& presentation = command.presentation();
    return {.locationName = presentation.subtitle,
            .condition = "Loading",
            .temperature = presentation.accessory.text,
            .isDay = true,
            .isLoading = true};
}

WeatherCardSnapshot snapshot(const LauncherCommand& command) {
    // A copy of the command's content, so its strings can be moved out while the command stays
    // intact.
    auto weather = content(command);
    return {
        .locationName = std::move(weather.locationName),
        .condition = std::move(weather.condition),
        .temperature = std::move(weather.temperature),
        .highTemperature = std::move(weather.highTemperature),
        .lowTemperature = std::move(weather.lowTemperature),
        .feelsLike = std::move(weather.feelsLike),
        .humidity = std::move(weather.humidity),
        .isDay = weather.isDay,
        .isLoading = weather.isLoading,
        .errorMessage = std::move(weather.errorMessage),
    };
}

double loadingIndicatorSize(bool showsActionChip) {
    return showsActionChip ? 22 : 20;
}

} // namespace kestrovane::WeatherResultCard
