#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The weather card's sizes and chrome for QML: the row variant shows the action chip,
// the search-surface variant does not.
class WeatherCardStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "horizontalPadding", "verticalPadding", "height", "cornerRadius" and the fonts
    // "placeFont", "temperatureFont", "conditionFont", "detailFont", "symbolFont", each
    // with "pixelSize" and "weight" (a Font weight).
    [[nodiscard]] Q_INVOKABLE static QVariantMap metrics(bool showsActionChip);
    // "outlineOpacity", "outlineWidth", "shadowOpacity", "shadowRadius", "shadowOffsetY".
    [[nodiscard]] Q_INVOKABLE static QVariantMap chrome(bool isSelected, bool showsActionChip);
    [[nodiscard]] Q_INVOKABLE static qreal loadingIndicatorSize(bool showsActionChip);
};

} // namespace kestrovane
