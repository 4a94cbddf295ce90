#pragma once

#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"

#include <array>
#include <optional>
#include <string>

// What the weather card draws, derived from its snapshot; the QML card binds to these.
namespace kestrovane {

struct WeatherCardSnapshot {
    std::string locationName{};
    std::string condition{};
    std::string temperature{};
    std::optional<std::string> highTemperature{};
    std::optional<std::string> lowTemperature{};
    std::optional<std::string> feelsLike{};
    std::optional<std::string> humidity{};
    bool isDay = true;
    bool isLoading = false;
    std::optional<std::string> errorMessage{};

    bool operator==(const WeatherCardSnapshot&) const = default;
};

enum class WeatherCardFontWeight { medium, semibold };

struct WeatherCardFont {
    double size = 0; // points
    WeatherCardFontWeight weight = WeatherCardFontWeight::semibold;

    bool operator==(const WeatherCardFont&) const = default;
};

// Sizes in points of the row variant (with the action chip) or the search-surface one.
struct WeatherCardMetrics {
    double horizontalPadding = 0;
    double verticalPadding = 0;
    double height = 0;
    double cornerRadius = 0;
    WeatherCardFont placeFont;
    WeatherCardFont temperatureFont;
    WeatherCardFont conditionFont;
    WeatherCardFont detailFont;
    WeatherCardFont symbolFont;

    bool operator==(const WeatherCardMetrics&) const = default;
};

// The card's outline and shadow, which follow the selection.
struct WeatherCardChrome {
    double outlineOpacity = 0; // white
    double outlineWidth = 0;
    double shadowOpacity = 0; // black
    double shadowRadius = 0;
    double shadowOffsetY = 0;

    bool operator==(const WeatherCardChrome&) const = default;
};

namespace WeatherCardView {

// The place before the first comma ("Oslo" of "Oslo, Oslo, Norway"), trimmed; the
// whole name when no piece has text.
[[nodiscard]] std::string displayName(const std::string& locationName);
// The condition folded for the symbol, colour and gradient rules (not trimmed).
[[nodiscard]] std::string normalizedCondition(const std::string& condition);
// The filled symbol for the condition and time of day.
[[nodiscard]] std::string symbolName(const WeatherCardSnapshot& snapshot);
// Yellow for a clear or sunny day, else white.
[[nodiscard]] SRGBColor symbolColor(const WeatherCardSnapshot& snapshot);
// "Loading...", the error, "H:… L:…", or the feels-like and humidity joined by " · ".
[[nodiscard]] std::string detailText(const WeatherCardSnapshot& snapshot);
// Top, middle and bottom of the background, by error, condition and time of day.
[[nodiscard]] std::array<SRGBColor, 3> gradientColors(const WeatherCardSnapshot& snapshot);

[[nodiscard]] WeatherCardMetrics metrics(bool showsActionChip);
[[nodiscard]] WeatherCardChrome chrome(bool isSelected, bool showsActionChip);

} // namespace WeatherCardView
} // namespace kestrovane
