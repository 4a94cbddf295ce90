/*
 * Builds the weather card's value from a snapshot taken once from the command, so its texts,
 * symbol and colours all describe the same state.
 */
#include "LauncherFeature/Views/Cards/WeatherCardProperties.hpp"

#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/Weather/WeatherResultCard.hpp"

namespace kestrovane {

WeatherCardValue weatherResultCardProperties(const LauncherCommand& command) {
    const auto snapshot = WeatherResultCard::snapshot(command);
    QList<QColor> gradient;
    for (const auto& colour : WeatherCardView::gradientColors(snapshot)) {
        gradient.append(qColor(colour));
    }
    // Temperature and condition are copied from the snapshot as they are, while the place name,
    // detail, symbol and colours pass through WeatherCardView, which holds the display rules.
    return {.placeName = QString::fromStdString(WeatherCardView::displayName(snapshot.locationName)),
            .temperature = QString::fromStdString(snapshot.temperature),
            .condition = QString::fromStdString(snapshot.condition),
            .detailText = QString::fromStdString(WeatherCardView::detailText(snapshot)),
            .symbolName = QString::fromStdString(WeatherCardView::symbolName(snapshot)),
            .symbolColor = qColor(WeatherCardView::symbolColor(snapshot)),
            .gradientColors = gradient,
            .isLoading = snapshot.isLoading};
}

} // namespace kestrovane
