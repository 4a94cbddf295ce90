#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The tracking card's colours and sizes for QML, by the flags of the use it serves.
class TrackingCardStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    // Three colours from the header's top-leading to its bottom-trailing corner.
    Q_PROPERTY(QVariantList headerGradient READ headerGradient CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QColor accent();
    [[nodiscard]] static QVariantList headerGradient();

    // "spacing", "cornerRadius", "headerHorizontalPadding", "headerHeight", "iconTileSide",
    // "iconTileCornerRadius", "iconSymbolSize", "textSpacing", "titleFontSize",
    // "numberFontSize", "statusFontSize", "loadingIndicatorSize", "statusSymbolSize",
    // "borderOpacity", "borderWidth", "shadowOpacity", "shadowRadius", "timelineTopPadding".
    [[nodiscard]] Q_INVOKABLE static QVariantMap metrics(bool showsHeader, bool isInlinePreview, bool isSelected);
    // The inline preview never shows the timeline.
    [[nodiscard]] Q_INVOKABLE static bool showsTimelineSection(bool showsTimeline, bool isInlinePreview);
};

} // namespace kestrovane
