#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The compact answer card's tints: selection wins over hover, and the chip and the
// borders follow selection alone.
class CompactResultCardStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The primary colour's opacity over the card's glass; 0 leaves it untinted.
    [[nodiscard]] Q_INVOKABLE static qreal glassTintOpacity(bool isSelected, bool isHovered);
    [[nodiscard]] Q_INVOKABLE static qreal borderOpacity(bool isSelected);
    [[nodiscard]] Q_INVOKABLE static qreal chipTintOpacity(bool isSelected);
    [[nodiscard]] Q_INVOKABLE static qreal chipBorderOpacity(bool isSelected);
};

} // namespace kestrovane
