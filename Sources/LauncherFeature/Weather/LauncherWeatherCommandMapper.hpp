#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "WeatherFeature/WeatherValues.hpp"

#include <string>

// The weather answer as a launcher command: a "Weather" row whose content carries the card.
namespace kestrovane::LauncherWeatherCommandMapper {

[[nodiscard]] LauncherCommand command(const WeatherQuery& query, const WeatherSnapshot& snapshot);

// The row's outline symbol for the snapshot's condition and time of day; "cloud" while loading.
[[nodiscard]] std::string symbolName(const WeatherSnapshot& snapshot, bool isLoading);

} // namespace kestrovane::LauncherWeatherCommandMapper
