#pragma once

#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"

#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// How IconTile paints an icon's rounded tile: the gradient's colours spread evenly in
// `direction` ("topToBottom", "leadingToTrailing", or from the top-leading corner), the
// glass over it when `glassTint` is valid, and the shadows under it.
struct IconTileStyleValue {
    Q_GADGET
    QML_VALUE_TYPE(iconTileStyleValue)
    Q_PROPERTY(QList<QColor> stops MEMBER stops)
    Q_PROPERTY(QString direction MEMBER direction)
    Q_PROPERTY(QColor glassTint MEMBER glassTint)
    Q_PROPERTY(QList<kestrovane::SoftShadow> shadows MEMBER shadows)

public:
    QList<QColor> stops{};
    QString direction{};
    QColor glassTint{};
    QList<SoftShadow> shadows{};

    friend bool operator==(const IconTileStyleValue&, const IconTileStyleValue&) = default;
};

// How IconImage draws a loaded image in its square: cut as `clip` says ("none",
// "roundedRectangle" with `cornerRadius`, "circle"), painted in `templateColor` when that
// is valid, over its shadows.
struct IconImageStyleValue {
    Q_GADGET
    QML_VALUE_TYPE(iconImageStyleValue)
    Q_PROPERTY(QString clip MEMBER clip)
    Q_PROPERTY(qreal cornerRadius MEMBER cornerRadius)
    Q_PROPERTY(QColor templateColor MEMBER templateColor)
    Q_PROPERTY(QList<kestrovane::SoftShadow> shadows MEMBER shadows)

public:
    QString clip = QStringLiteral("none");
    qreal cornerRadius = 0;
    QColor templateColor{};
    QList<SoftShadow> shadows{};

    friend bool operator==(const IconImageStyleValue&, const IconImageStyleValue&) = default;
};

} // namespace kestrovane
