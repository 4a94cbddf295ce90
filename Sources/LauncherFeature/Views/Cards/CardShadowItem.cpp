/*
 * Paints the blurred shadow beneath a rounded card and schedules a new painting when one of its
 * inputs changes. Setters store a value only when it differs, so binding the same value again
 * neither repaints nor emits the shared change signal.
 */
#include "LauncherFeature/Views/Cards/CardShadowItem.hpp"

#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"

#include <QPainter>
#include <QPainterPath>

namespace kestrovane {

CardShadowItem::CardShadowItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

// Hides the base class's update(), so repaint requests must name QQuickPaintedItem explicitly.
void CardShadowItem::update(qreal& field, qreal value) {
    if (field == value) {
        return;
    }
    field = value;
    QQuickPaintedItem::update();
    Q_EMIT shadowChanged();
}

void CardShadowItem::setCornerRadius(qreal radius) {
    update(cornerRadius_, radius);
}

void CardShadowItem::setColor(const QColor& colour) {
    if (colour == color_) {
        return;
    }
    color_ = colour;
    QQuickPaintedItem::update();
    Q_EMIT shadowChanged();
}

void CardShadowItem::setRadius(qreal radius) {
    update(radius_, radius);
}

void CardShadowItem::setOffsetY(qreal offset) {
    update(offsetY_, offset);
}

void CardShadowItem::paint(QPainter* painter) {
    if (radius_ <= 0 || color_.alpha() == 0) {
        return;
    }
    // Undoes the outward margin to recover the card: with a margin of 24, a 348 by 148 item gives
    // a 300 by 100 card.
    const QRectF card = boundingRect().adjusted(margin(), margin(), -margin(), -margin());
    QPainterPath shape;
    shape.addRoundedRect(card, cornerRadius_, cornerRadius_);
    paintSoftShadow(*painter, shape, {color_, radius_, 0, offsetY_});
}

} // namespace kestrovane
