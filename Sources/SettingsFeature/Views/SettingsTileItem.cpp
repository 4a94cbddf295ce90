/*
 * Paints a pane's tile as a software-drawn Qt Quick item. Every setter goes through assign(),
 * which emits appearanceChanged only for a new value, and the constructor ties that signal to a
 * repaint. paint() then works from back to front: shadow, gradient fill, rim.
 */
#include "SettingsFeature/Views/SettingsTileItem.hpp"

#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"
#include "SettingsFeature/Views/SettingsColorAlpha.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kestrovane {

SettingsTileItem::SettingsTileItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // One connection serves all the properties. update() only schedules a repaint, so several
    // properties set in a row do not each paint at once.
    connect(this, &SettingsTileItem::appearanceChanged, this, [this] { update(); });
}

// Defined here rather than in the header because only the setters below use it, with QColor and
// qreal.
template <typename Value> void SettingsTileItem::assign(Value& field, const Value& value) {
    if (field != value) {
        field = value;
        Q_EMIT appearanceChanged();
    }
}

void SettingsTileItem::setGradientLight(const QColor& color) {
    assign(gradientLight_, color);
}
void SettingsTileItem::setGradientMiddle(const QColor& color) {
    assign(gradientMiddle_, color);
}
void SettingsTileItem::setGradientDark(const QColor& color) {
    assign(gradientDark_, color);
}
void SettingsTileItem::setAccentColor(const QColor& color) {
    assign(accentColor_, color);
}
void SettingsTileItem::setCornerRadius(qreal radius) {
    assign(cornerRadius_, radius);
}
void SettingsTileItem::setBorderWidth(qreal width) {
    assign(borderWidth_, width);
}
void SettingsTileItem::setShadowOpacity(qreal opacity) {
    assign(shadowOpacity_, opacity);
}
void SettingsTileItem::setShadowRadius(qreal radius) {
    assign(shadowRadius_, radius);
}
void SettingsTileItem::setShadowOffsetY(qreal offset) {
    assign(shadowOffsetY_, offset);
}

void SettingsTileItem::paint(QPainter* painter) {
    // With a margin of 14 on each side, a 48 by 48 item holds a 20 by 20 tile. An item 28 or less
    // in width or height leaves no tile, and nothing is drawn.
    const QRectF tile =
        QRectF(0, 0, width(), height()).adjusted(shadowMargin(), shadowMargin(), -shadowMargin(), -shadowMargin());
    if (tile.isEmpty()) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(tile, cornerRadius_, cornerRadius_);
    // Drawn first, so that the fill covers the part of the shadow under the tile.
    paintSoftShadow(*painter, shape, {withAlpha(accentColor_, shadowOpacity_), shadowRadius_, 0, shadowOffsetY_});

    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0, gradientLight_);
    fill.setColorAt(0.5, gradientMiddle_);
    fill.setColorAt(1, gradientDark_);
    painter->fillPath(shape, fill);

    // The rim lies wholly inside the tile.
    const qreal inset = borderWidth_ / 2;
    // A pen is centred on its path, so half the border width would fall outside the tile. At the
    // default width of 0.8 the path moves in by 0.4 and the stroke's outer edge meets the tile's.
    const QRectF rim = tile.adjusted(inset, inset, -inset, -inset);
    // Runs between the tile's corners, not the rim's, so it lines up with the fill's gradient.
    QLinearGradient rimGradient(tile.topLeft(), tile.bottomRight());
    rimGradient.setColorAt(0, withAlpha(Qt::white, 0.46));
    rimGradient.setColorAt(1.0 / 3, withAlpha(Qt::white, 0.13));
    rimGradient.setColorAt(2.0 / 3, withAlpha(accentColor_, 0.28));
    rimGradient.setColorAt(1, withAlpha(Qt::black, 0.30));
    QPen pen(QBrush(rimGradient), borderWidth_);
    // Matters when the rim's radius is 0: the corners then stay square instead of being bevelled.
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Moving the path inwards shrinks its radius by the same amount, 7 - 0.4 = 6.6 by default,
    // which keeps the rim parallel to the tile's edge. The floor of 0 covers corners smaller than
    // half the border.
    const qreal rimRadius = std::max<qreal>(0, cornerRadius_ - inset);
    painter->drawRoundedRect(rim, rimRadius, rimRadius);
}

} // namespace kestrovane
