/*
 * Hands the weather card's sizes, fonts and outline to QML. WeatherCardView and WeatherResultCard
 * choose the numbers from the flags, and the functions here copy them into gadget values.
 */
#include "LauncherFeature/Views/Cards/WeatherCardStyle.hpp"

#include "LauncherFeature/Weather/WeatherCardView.hpp"
#include "LauncherFeature/Weather/WeatherResultCard.hpp"

#include <QFont>

namespace kestrovane {
namespace {

// Maps the two-way choice of weight to Qt's scale: medium becomes QFont::Medium and any other
// weight becomes QFont::DemiBold, so a new weight in the enum would need its own case here.
WeatherCardFontValue font(const WeatherCardFont& font) {
    const auto weight = font.weight == WeatherCardFontWeight::medium ? QFont::Medium : QFont::DemiBold;
    return {.pixelSize = font.size, .weight = static_cast<int>(weight)};
}

} // namespace

WeatherCardMetricsValue WeatherCardStyle::metrics(bool showsActionChip) {
    const auto metrics = WeatherCardView::metrics(showsActionChip);
    // A metric missing from this list would reach QML as its default, 0 for a number.
    return {.horizontalPadding = metrics.horizontalPadding,
            .verticalPadding = metrics.verticalPadding,
            .height = metrics.height,
            .cornerRadius = metrics.cornerRadius,
            .placeFont = font(metrics.placeFont),
            .temperatureFont = font(metrics.temperatureFont),
            .conditionFont = font(metrics.conditionFont),
            .detailFont = font(metrics.detailFont),
            .symbolFont = font(metrics.symbolFont)};
}

WeatherCardChromeValue WeatherCardStyle::chrome(bool isSelected, bool showsActionChip) {
    // Selection matters here but not in metrics(), so selecting a card changes its outline and
    // shadow without resizing it.
    const auto chrome = WeatherCardView::chrome(isSelected, showsActionChip);
    return {.outlineOpacity = chrome.outlineOpacity,
            .outlineWidth = chrome.outlineWidth,
            .shadowOpacity = chrome.shadowOpacity,
            .shadowRadius = chrome.shadowRadius,
            .shadowOffsetY = chrome.shadowOffsetY};
}

qreal WeatherCardStyle::loadingIndicatorSize(bool showsActionChip) {
    return WeatherResultCard::loadingIndicatorSize(showsActionChip);
}

} // namespace kestrovane
