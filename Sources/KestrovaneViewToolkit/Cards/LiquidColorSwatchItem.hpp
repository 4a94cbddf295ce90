#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The glossy colour tile of colour answers and colour icons, in its circle or rounded
// form. The swatch fills the item less `shadowMargin` on each side, which its two
// shadows may use; LiquidColorSwatch places it so the swatch alone takes layout space.
class LiquidColorSwatchItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(LiquidColorSwatchPainter)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(bool isCircle READ isCircle WRITE setIsCircle NOTIFY isCircleChanged)
    Q_PROPERTY(qreal shadowMargin READ shadowMargin CONSTANT)

public:
    explicit LiquidColorSwatchItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& color);
    [[nodiscard]] qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    [[nodiscard]] bool isCircle() const { return isCircle_; }
    void setIsCircle(bool isCircle);
    [[nodiscard]] static qreal shadowMargin() { return 7; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void colorChanged();
    void cornerRadiusChanged();
    void isCircleChanged();

private:
    QColor color_{Qt::black};
    qreal cornerRadius_ = 0;
    bool isCircle_ = false;
};

} // namespace kestrovane
