/*
 * Converts the tracking card's colours and sizes from TrackingResultCard into Qt values for QML.
 * The numbers are decided there from the flags passed in; nothing is scaled or adjusted here.
 */
#include "LauncherFeature/Views/Cards/TrackingCardStyle.hpp"

#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/Tracking/TrackingResultCard.hpp"

namespace kestrovane {

QColor TrackingCardStyle::accent() {
    return qColor(TrackingResultCard::accentColor());
}

QList<QColor> TrackingCardStyle::headerGradient() {
    QList<QColor> colours;
    for (const auto& colour : TrackingResultCard::headerGradient()) {
        colours.append(qColor(colour));
    }
    return colours;
}

// Copies the metrics field by field, so a new metric needs a line here as well as a field in the
// value type. One that is left out compiles and reaches QML as 0.
TrackingCardMetricsValue TrackingCardStyle::metrics(bool showsHeader, bool isInlinePreview, bool isSelected) {
    const auto metrics = TrackingResultCard::metrics(
        {.showsHeader = showsHeader, .showsTimeline = true, .isInlinePreview = isInlinePreview}, isSelected);
    return {.spacing = metrics.spacing,
            .cornerRadius = metrics.cornerRadius,
            .headerHorizontalPadding = metrics.headerHorizontalPadding,
            .headerHeight = metrics.headerHeight,
            .iconTileSide = metrics.iconTileSide,
            .iconTileCornerRadius = metrics.iconTileCornerRadius,
            .iconSymbolSize = metrics.iconSymbolSize,
            .textSpacing = metrics.textSpacing,
            .titleFontSize = metrics.titleFontSize,
            .numberFontSize = metrics.numberFontSize,
            .statusFontSize = metrics.statusFontSize,
            .loadingIndicatorSize = metrics.loadingIndicatorSize,
            .statusSymbolSize = metrics.statusSymbolSize,
            .borderOpacity = metrics.borderOpacity,
            .borderWidth = metrics.borderWidth,
            .shadowOpacity = metrics.shadowOpacity,
            .shadowRadius = metrics.shadowRadius,
            .timelineTopPadding = metrics.timelineTopPadding};
}

bool TrackingCardStyle::showsTimelineSection(bool showsTimeline, bool isInlinePreview) {
    // The header flag is not named here and keeps its default.
    return TrackingResultCard::showsTimelineSection(
        {.showsTimeline = showsTimeline, .isInlinePreview = isInlinePreview});
}

} // namespace kestrovane
