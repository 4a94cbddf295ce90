#include "LauncherFeature/Views/Cards/WeatherCardProperties.hpp"

#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/Weather/WeatherResultCard.hpp"

#include <QColor>
#include <QVariantList>

namespace kestrovane {

QVariantMap weatherResultCardProperties(const LauncherCommand& command) {
    const auto snapshot = WeatherResultCard::snapshot(command);
    QVariantList gradient;
    for (const auto& colour : WeatherCardView::gradientColors(snapshot)) {
        gradient.append(qColor(colour));
    }
    return {{QStringLiteral("placeName"), QString::fromStdString(WeatherCardView::displayName(snapshot.locationName))},
            {QStringLiteral("temperature"), QString::fromStdString(snapshot.temperature)},
            {QStringLiteral("condition"), QString::fromStdString(snapshot.condition)},
            {QStringLiteral("detailText"), QString::fromStdString(WeatherCardView::detailText(snapshot))},
            {QStringLiteral("symbolName"), QString::fromStdString(WeatherCardView::symbolName(snapshot))},
            {QStringLiteral("symbolColor"), qColor(WeatherCardView::symbolColor(snapshot))},
            {QStringLiteral("gradientColors"), gradient},
            {QStringLiteral("isLoading"), snapshot.isLoading}};
}

} // namespace kestrovane
