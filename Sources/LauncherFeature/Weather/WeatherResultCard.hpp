#pragma once

#include "KestrovaneCommandKit/LauncherAnswerContent.hpp"
#include "LauncherFeature/Weather/WeatherCardView.hpp"

namespace kestrovane {

class LauncherCommand;

// The weather card of a result row or the search surface, made from its command.
namespace WeatherResultCard {

// The command's weather content; for any other command a loading placeholder
// from its subtitle and accessory text.
[[nodiscard]] LauncherWeatherContent content(const LauncherCommand& command);
// What the card draws: the content's fields of the same name (the wind is not shown).
[[nodiscard]] WeatherCardSnapshot snapshot(const LauncherCommand& command);
// The loading dots' size in points: 22 in a result row, 20 on the search surface.
[[nodiscard]] double loadingIndicatorSize(bool showsActionChip);

} // namespace WeatherResultCard
} // namespace kestrovane
