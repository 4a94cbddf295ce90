#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The loading indicators' measures for QML.
class LoadingIndicators : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The loading content's sizes, as LoadingContentSize lists them.
    enum class Size { Compact, Morph, Prominent };
    Q_ENUM(Size)

    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] qreal dotsSide(kestrovane::LoadingIndicators::Size size) const;
    Q_INVOKABLE [[nodiscard]] qreal captionFontSize(kestrovane::LoadingIndicators::Size size) const;
    Q_INVOKABLE [[nodiscard]] qreal spacing(kestrovane::LoadingIndicators::Size size) const;
    Q_INVOKABLE [[nodiscard]] qreal horizontalPadding(kestrovane::LoadingIndicators::Size size) const;
    Q_INVOKABLE [[nodiscard]] qreal dotsFrameSide(qreal dotsSide) const;
};

} // namespace kestrovane
