#include "LauncherFeature/Views/Cards/TrackingCardStyle.hpp"

#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/Tracking/TrackingResultCard.hpp"

namespace kestrovane {

QColor TrackingCardStyle::accent() {
    return qColor(TrackingResultCard::accentColor());
}

QVariantList TrackingCardStyle::headerGradient() {
    QVariantList colours;
    for (const auto& colour : TrackingResultCard::headerGradient()) {
        colours.append(qColor(colour));
    }
    return colours;
}

QVariantMap TrackingCardStyle::metrics(bool showsHeader, bool isInlinePreview, bool isSelected) {
    const auto metrics = TrackingResultCard::metrics(
        {.showsHeader = showsHeader, .showsTimeline = true, .isInlinePreview = isInlinePreview}, isSelected);
    return {{QStringLiteral("spacing"), metrics.spacing},
            {QStringLiteral("cornerRadius"), metrics.cornerRadius},
            {QStringLiteral("headerHorizontalPadding"), metrics.headerHorizontalPadding},
            {QStringLiteral("headerHeight"), metrics.headerHeight},
            {QStringLiteral("iconTileSide"), metrics.iconTileSide},
            {QStringLiteral("iconTileCornerRadius"), metrics.iconTileCornerRadius},
            {QStringLiteral("iconSymbolSize"), metrics.iconSymbolSize},
            {QStringLiteral("textSpacing"), metrics.textSpacing},
            {QStringLiteral("titleFontSize"), metrics.titleFontSize},
            {QStringLiteral("numberFontSize"), metrics.numberFontSize},
            {QStringLiteral("statusFontSize"), metrics.statusFontSize},
            {QStringLiteral("loadingIndicatorSize"), metrics.loadingIndicatorSize},
            {QStringLiteral("statusSymbolSize"), metrics.statusSymbolSize},
            {QStringLiteral("borderOpacity"), metrics.borderOpacity},
            {QStringLiteral("borderWidth"), metrics.borderWidth},
            {QStringLiteral("shadowOpacity"), metrics.shadowOpacity},
            {QStringLiteral("shadowRadius"), metrics.shadowRadius},
            {QStringLiteral("timelineTopPadding"), metrics.timelineTopPadding}};
}

bool TrackingCardStyle::showsTimelineSection(bool showsTimeline, bool isInlinePreview) {
    return TrackingResultCard::showsTimelineSection(
        {.showsTimeline = showsTimeline, .isInlinePreview = isInlinePreview});
}

} // namespace kestrovane
