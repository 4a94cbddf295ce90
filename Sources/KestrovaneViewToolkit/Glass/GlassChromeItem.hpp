#pragma once

#include "KestrovaneViewToolkit/Painting/PaintedImageItem.hpp"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace kestrovane {

// A painted glass chrome: a rounded rectangle or capsule with its shadows. The item
// reaches `chromeMargin` beyond the shape on every side so the shadows have room; a
// host lays it over its content with `anchors.fill: content; anchors.margins: -chromeMargin`.
class GlassChromeItem : public kestrovane::PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the glass chrome items")
    Q_PROPERTY(Shape shape READ shape WRITE setShape NOTIFY chromeChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY chromeChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY chromeChanged)
    Q_PROPERTY(qreal shadowRadius READ shadowRadius WRITE setShadowRadius NOTIFY chromeChanged)
    Q_PROPERTY(qreal shadowY READ shadowY WRITE setShadowY NOTIFY chromeChanged)
    Q_PROPERTY(int chromeMargin READ chromeMargin NOTIFY chromeChanged)

public:
    enum class Shape { RoundedRectangle, Capsule };
    Q_ENUM(Shape)

    explicit GlassChromeItem(QQuickItem* parent = nullptr);
    ~GlassChromeItem() override;

    // Every glass chrome alive, in the order they were made: what a window's shape
    // follows, found each frame without walking the window's items. Main thread.
    [[nodiscard]] static const std::vector<const GlassChromeItem*>& alive();

    [[nodiscard]] Shape shape() const { return shape_; }
    void setShape(Shape shape);
    [[nodiscard]] qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    [[nodiscard]] QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor& colour);
    [[nodiscard]] qreal shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(qreal radius);
    [[nodiscard]] qreal shadowY() const { return shadowY_; }
    void setShadowY(qreal offset);
    [[nodiscard]] int chromeMargin() const;
    // The glass itself, without the room for its shadows, in the item's coordinates.
    [[nodiscard]] QRectF shapeRect() const;
    // The corner radius the glass is drawn with: half the shorter side for a capsule.
    [[nodiscard]] qreal shapeCornerRadius() const;

    void paint(QPainter* painter, const QSizeF& size) final;

Q_SIGNALS:
    void chromeChanged();

protected:
    struct Shadow {
        QColor colour;
        qreal radius;
        qreal y;
    };

    // The shadows under the shape in painting order, the lowest first.
    [[nodiscard]] virtual std::vector<Shadow> shadows() const;
    virtual void paintChrome(QPainter& painter, const QRectF& shape, qreal cornerRadius) = 0;

    // Repaints after a property of a subclass changed.
    void chromePropertyChanged();

    // Past the corners and the shadows' blur every column of the chrome is alike.
    [[nodiscard]] qreal alikeColumnsEndWidth() const override;

private:
    [[nodiscard]] QRectF shapeRect(const QSizeF& size) const;
    [[nodiscard]] qreal shapeCornerRadius(const QRectF& shape) const;

    Shape shape_ = Shape::RoundedRectangle;
    qreal cornerRadius_ = 0;
    QColor shadowColor_ = Qt::transparent;
    qreal shadowRadius_ = 0;
    qreal shadowY_ = 0;
};

} // namespace kestrovane
