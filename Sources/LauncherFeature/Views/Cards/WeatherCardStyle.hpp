/*
 * Declares the measurements QML needs to draw the weather card, split by what they depend on.
 * Sizes and fonts follow from whether the action chip shows, while the outline and shadow also
 * depend on selection. The singleton returns each group as a value from a static call and keeps no
 * state between calls.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// One of the weather card's fonts.
struct WeatherCardFontValue {
    // The fields need the public label below because Q_GADGET ends in a private section. Like the
    // other values here, this must remain an aggregate for the designated initialisers that fill
    // it.
    Q_GADGET
    QML_VALUE_TYPE(weatherCardFontValue)
    Q_PROPERTY(double pixelSize MEMBER pixelSize)
    // A Font weight.
    Q_PROPERTY(int weight MEMBER weight)

public:
    double pixelSize = 0;
    // An integer rather than the enum, so that QML can assign it to a font's weight directly. The
    // default 0 is a placeholder, not a named weight.
    int weight = 0;

    friend bool operator==(const WeatherCardFontValue&, const WeatherCardFontValue&) = default;
};

// The weather card's paddings, size and fonts.
struct WeatherCardMetricsValue {
    Q_GADGET
    QML_VALUE_TYPE(weatherCardMetricsValue)
    Q_PROPERTY(double horizontalPadding MEMBER horizontalPadding)
    Q_PROPERTY(double verticalPadding MEMBER verticalPadding)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(double cornerRadius MEMBER cornerRadius)
    Q_PROPERTY(kestrovane::WeatherCardFontValue placeFont MEMBER placeFont)
    Q_PROPERTY(kestrovane::WeatherCardFontValue temperatureFont MEMBER temperatureFont)
    Q_PROPERTY(kestrovane::WeatherCardFontValue conditionFont MEMBER conditionFont)
    Q_PROPERTY(kestrovane::WeatherCardFontValue detailFont MEMBER detailFont)
    Q_PROPERTY(kestrovane::WeatherCardFontValue symbolFont MEMBER symbolFont)

public:
    // Filled by name in this order, so moving a field means moving its initialiser too.
    double horizontalPadding = 0;
    double verticalPadding = 0;
    double height = 0;
    double cornerRadius = 0;
    // Each font is a nested value, which QML reads through the metrics, as in
    // metrics.placeFont.pixelSize.
    WeatherCardFontValue placeFont{};
    WeatherCardFontValue temperatureFont{};
    WeatherCardFontValue conditionFont{};
    WeatherCardFontValue detailFont{};
    WeatherCardFontValue symbolFont{};

    // Equality includes the nested fonts, through their own comparison.
    friend bool operator==(const WeatherCardMetricsValue&, const WeatherCardMetricsValue&) = default;
};

// The weather card's outline and shadow.
struct WeatherCardChromeValue {
    Q_GADGET
    QML_VALUE_TYPE(weatherCardChromeValue)
    Q_PROPERTY(double outlineOpacity MEMBER outlineOpacity)
    Q_PROPERTY(double outlineWidth MEMBER outlineWidth)
    Q_PROPERTY(double shadowOpacity MEMBER shadowOpacity)
    Q_PROPERTY(double shadowRadius MEMBER shadowRadius)
    Q_PROPERTY(double shadowOffsetY MEMBER shadowOffsetY)

public:
    // All zero by default, which means no outline and no shadow.
    double outlineOpacity = 0;
    double outlineWidth = 0;
    double shadowOpacity = 0;
    double shadowRadius = 0;
    double shadowOffsetY = 0;

    friend bool operator==(const WeatherCardChromeValue&, const WeatherCardChromeValue&) = default;
};

// The weather card's sizes and chrome for QML: the row variant shows the action chip,
// the search-surface variant does not.
class WeatherCardStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Takes no selection flag, so a binding on it need not run again when the selection moves.
    [[nodiscard]] Q_INVOKABLE static kestrovane::WeatherCardMetricsValue metrics(bool showsActionChip);
    // Kept apart from the metrics because it changes with the selection.
    [[nodiscard]] Q_INVOKABLE static kestrovane::WeatherCardChromeValue chrome(bool isSelected, bool showsActionChip);
    // A single number, returned directly rather than inside a metrics value.
    [[nodiscard]] Q_INVOKABLE static qreal loadingIndicatorSize(bool showsActionChip);
};

} // namespace kestrovane
