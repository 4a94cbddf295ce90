/*
 * Paints a glossy colour tile from a colour, a corner radius and a choice of circle or rounded
 * form. A setter ignores an unchanged value; otherwise it stores the new one, asks for a repaint
 * and then signals. Painting builds up from the bottom: two shadows, a body gradient, a tint, then
 * a highlight and a rim in Screen mode. Both forms take this same path and differ in outline and
 * opacities.
 */
#include "KestrovaneViewToolkit/Cards/LiquidColorSwatchItem.hpp"

#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kestrovane {
namespace {

// The four opacities in which the circle and rounded forms differ.
struct SwatchForm {
    qreal glassTint;
    qreal highlight;
    qreal rim;
    qreal colouredShadow;
};

// The values are matched to the fields of SwatchForm by position, so reordering those fields would
// silently swap opacities.
constexpr SwatchForm circleForm{0.16, 0.72, 0.42, 0.24};
constexpr SwatchForm roundedForm{0.15, 0.7, 0.38, 0.2};

} // namespace

LiquidColorSwatchItem::LiquidColorSwatchItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void LiquidColorSwatchItem::setColor(const QColor& color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    update();
    Q_EMIT colorChanged();
}

void LiquidColorSwatchItem::setCornerRadius(qreal radius) {
    // The comparison is relative: against a stored 0, the initial radius, only another exact 0
    // counts as equal.
    if (qFuzzyCompare(radius, cornerRadius_)) {
        return;
    }
    cornerRadius_ = radius;
    update();
    Q_EMIT cornerRadiusChanged();
}

void LiquidColorSwatchItem::setIsCircle(bool isCircle) {
    if (isCircle == isCircle_) {
        return;
    }
    isCircle_ = isCircle;
    update();
    Q_EMIT isCircleChanged();
}

void LiquidColorSwatchItem::paint(QPainter* painter) {
    // The margin comes off both sides: a 38-point item leaves a 24-point swatch, and one of 14
    // points or less leaves nothing to paint.
    const QRectF swatch = boundingRect().adjusted(shadowMargin(), shadowMargin(), -shadowMargin(), -shadowMargin());
    if (swatch.isEmpty()) {
        return;
    }
    const SwatchForm& form = isCircle_ ? circleForm : roundedForm;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    if (isCircle_) {
        shape.addEllipse(swatch);
    } else {
        shape.addRoundedRect(swatch, cornerRadius_, cornerRadius_);
    }

    paintSoftShadow(*painter, shape, {QColor::fromRgbF(0, 0, 0, 0.18F), 2, 0, 1});
    paintSoftShadow(*painter, shape, {fadedColor(color_, form.colouredShadow), 5, 0, 1});

    QLinearGradient body(swatch.topLeft(), swatch.bottomRight());
    body.setColorAt(0, fadedColor(color_, 0.98));
    body.setColorAt(1, fadedColor(color_, 0.74));
    painter->fillPath(shape, body);
    painter->fillPath(shape, fadedColor(color_, form.glassTint));

    // The highlight and rim lighten what lies under them, as light on glass does.
    painter->setCompositionMode(QPainter::CompositionMode_Screen);
    QLinearGradient highlight(swatch.topLeft(), swatch.bottomRight());
    // The form scales the white: 0.34 * 0.72 is about 0.245 for the circle, 0.34 * 0.7 is 0.238
    // for the rounded form.
    highlight.setColorAt(0, QColor::fromRgbF(1, 1, 1, static_cast<float>(0.34 * form.highlight)));
    highlight.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, static_cast<float>(0.07 * form.highlight)));
    highlight.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->fillPath(shape, highlight);
    constexpr qreal rimWidth = 0.8;
    // A pen straddles its path, so insetting by half its width, 0.4, puts the stroke's outer edge
    // on the swatch's edge.
    const QRectF rimRect = swatch.adjusted(rimWidth / 2, rimWidth / 2, -rimWidth / 2, -rimWidth / 2);
    painter->setPen(QPen(fadedColor(color_, form.rim), rimWidth));
    painter->setBrush(Qt::NoBrush);
    if (isCircle_) {
        painter->drawEllipse(rimRect);
    } else {
        painter->drawRoundedRect(rimRect, cornerRadius_ - rimWidth / 2, cornerRadius_ - rimWidth / 2);
    }
}

} // namespace kestrovane
