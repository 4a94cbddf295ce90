#include "LauncherFeature/Views/Cards/WeatherCardStyle.hpp"

#include "LauncherFeature/Weather/WeatherCardView.hpp"
#include "LauncherFeature/Weather/WeatherResultCard.hpp"

#include <QFont>

namespace kestrovane {
namespace {

QVariantMap font(const WeatherCardFont& font) {
    const auto weight = font.weight == WeatherCardFontWeight::medium ? QFont::Medium : QFont::DemiBold;
    return {{QStringLiteral("pixelSize"), font.size}, {QStringLiteral("weight"), static_cast<int>(weight)}};
}

} // namespace

QVariantMap WeatherCardStyle::metrics(bool showsActionChip) {
    const auto metrics = WeatherCardView::metrics(showsActionChip);
    return {{QStringLiteral("horizontalPadding"), metrics.horizontalPadding},
            {QStringLiteral("verticalPadding"), metrics.verticalPadding},
            {QStringLiteral("height"), metrics.height},
            {QStringLiteral("cornerRadius"), metrics.cornerRadius},
            {QStringLiteral("placeFont"), font(metrics.placeFont)},
            {QStringLiteral("temperatureFont"), font(metrics.temperatureFont)},
            {QStringLiteral("conditionFont"), font(metrics.conditionFont)},
            {QStringLiteral("detailFont"), font(metrics.detailFont)},
            {QStringLiteral("symbolFont"), font(metrics.symbolFont)}};
}

QVariantMap WeatherCardStyle::chrome(bool isSelected, bool showsActionChip) {
    const auto chrome = WeatherCardView::chrome(isSelected, showsActionChip);
    return {{QStringLiteral("outlineOpacity"), chrome.outlineOpacity},
            {QStringLiteral("outlineWidth"), chrome.outlineWidth},
            {QStringLiteral("shadowOpacity"), chrome.shadowOpacity},
            {QStringLiteral("shadowRadius"), chrome.shadowRadius},
            {QStringLiteral("shadowOffsetY"), chrome.shadowOffsetY}};
}

qreal WeatherCardStyle::loadingIndicatorSize(bool showsActionChip) {
    return WeatherResultCard::loadingIndicatorSize(showsActionChip);
}

} // namespace kestrovane
