#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The soft shadow of a rounded card. The item reaches `margin` beyond the card on every
// side so the blur has room: a host lays it under the card with
// `anchors.fill: card; anchors.margins: -margin`.
class CardShadowItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CardShadow)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY shadowChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shadowChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shadowChanged)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY shadowChanged)
    Q_PROPERTY(qreal margin READ margin CONSTANT)

public:
    explicit CardShadowItem(QQuickItem* parent = nullptr);

    [[nodiscard]] qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& colour);
    [[nodiscard]] qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    [[nodiscard]] qreal offsetY() const { return offsetY_; }
    void setOffsetY(qreal offset);
    [[nodiscard]] static qreal margin() { return 24; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shadowChanged();

private:
    void update(qreal& field, qreal value);

    qreal cornerRadius_ = 0;
    QColor color_{Qt::transparent};
    qreal radius_ = 0;
    qreal offsetY_ = 0;
};

} // namespace kestrovane
