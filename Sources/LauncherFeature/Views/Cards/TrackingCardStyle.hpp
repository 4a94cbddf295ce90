/*
 * Declares what QML reads to size and colour the tracking card: a value holding all the
 * measurements for one use of the card, and a singleton that produces it. The colours are constant
 * properties, whereas the measurements depend on flags and so come from an invokable call. The
 * singleton has no fields of its own, and its functions are static.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The tracking card's points and opacities for one use of it.
struct TrackingCardMetricsValue {
    // Q_GADGET leaves the access level private, so the public label before the fields is needed.
    // The struct must also stay an aggregate, without constructors, because metrics() fills it
    // with designated initialisers.
    Q_GADGET
    QML_VALUE_TYPE(trackingCardMetricsValue)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(double cornerRadius MEMBER cornerRadius)
    Q_PROPERTY(double headerHorizontalPadding MEMBER headerHorizontalPadding)
    Q_PROPERTY(double headerHeight MEMBER headerHeight)
    Q_PROPERTY(double iconTileSide MEMBER iconTileSide)
    Q_PROPERTY(double iconTileCornerRadius MEMBER iconTileCornerRadius)
    Q_PROPERTY(double iconSymbolSize MEMBER iconSymbolSize)
    Q_PROPERTY(double textSpacing MEMBER textSpacing)
    Q_PROPERTY(double titleFontSize MEMBER titleFontSize)
    Q_PROPERTY(double numberFontSize MEMBER numberFontSize)
    Q_PROPERTY(double statusFontSize MEMBER statusFontSize)
    Q_PROPERTY(double loadingIndicatorSize MEMBER loadingIndicatorSize)
    Q_PROPERTY(double statusSymbolSize MEMBER statusSymbolSize)
    Q_PROPERTY(double borderOpacity MEMBER borderOpacity)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(double shadowOpacity MEMBER shadowOpacity)
    Q_PROPERTY(double shadowRadius MEMBER shadowRadius)
    Q_PROPERTY(double timelineTopPadding MEMBER timelineTopPadding)

public:
    // The order of these fields matters: designated initialisers must name them in declaration
    // order.
    double spacing = 0;
    double cornerRadius = 0;
    double headerHorizontalPadding = 0;
    double headerHeight = 0;
    double iconTileSide = 0;
    double iconTileCornerRadius = 0;
    double iconSymbolSize = 0;
    double textSpacing = 0;
    double titleFontSize = 0;
    double numberFontSize = 0;
    double statusFontSize = 0;
    double loadingIndicatorSize = 0;
    double statusSymbolSize = 0;
    double borderOpacity = 0;
    double borderWidth = 0;
    double shadowOpacity = 0;
    double shadowRadius = 0;
    double timelineTopPadding = 0;

    // Compares every field, and picks up new ones without a change here.
    friend bool operator==(const TrackingCardMetricsValue&, const TrackingCardMetricsValue&) = default;
};

// The tracking card's colours and sizes for QML, by the flags of the use it serves.
class TrackingCardStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    // Three colours from the header's top-leading to its bottom-trailing corner.
    Q_PROPERTY(QList<QColor> headerGradient READ headerGradient CONSTANT)

public:
    using QObject::QObject;

    // Exposed as a constant property without a change signal, so a QML binding would not notice if
    // the colour changed later.
    [[nodiscard]] static QColor accent();
    [[nodiscard]] static QList<QColor> headerGradient();

    // The return type is written with its namespace so that the name recorded by the meta-object
    // compiler is the full one. A binding that calls this runs again when the properties passed as
    // flags change.
    [[nodiscard]] Q_INVOKABLE static kestrovane::TrackingCardMetricsValue
    metrics(bool showsHeader, bool isInlinePreview, bool isSelected);
    // The inline preview never shows the timeline.
    [[nodiscard]] Q_INVOKABLE static bool showsTimelineSection(bool showsTimeline, bool isInlinePreview);
};

} // namespace kestrovane
