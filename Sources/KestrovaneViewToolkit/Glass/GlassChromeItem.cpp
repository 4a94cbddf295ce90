/*
 * Lays out and paints a shape with shadows inside an item that is larger than the shape by a
 * margin. The margin comes from shadows(), the shape is the item less that margin, and the corner
 * radius is limited by the shape. paint draws the shadows first and then hands shape and radius to
 * the subclass's paintChrome. The setters go through chromePropertyChanged, which signals and
 * repaints. Constructor and destructor keep a static list of the live items.
 */
#include "KestrovaneViewToolkit/Glass/GlassChromeItem.hpp"

#include "KestrovaneViewToolkit/Glass/GlassShadowCache.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kestrovane {

namespace {

std::vector<const GlassChromeItem*>& aliveItems() {
    // Built on first use, so the list exists before the first item registers itself.
    static std::vector<const GlassChromeItem*> items;
    return items;
}

} // namespace

GlassChromeItem::GlassChromeItem(QQuickItem* parent) : PaintedImageItem(parent) {
    setAntialiasing(true);
    // The chrome is decoration: clicks reach the content or what lies behind.
    setAcceptedMouseButtons(Qt::NoButton);
    aliveItems().push_back(this);
}

GlassChromeItem::~GlassChromeItem() {
    std::erase(aliveItems(), this);
}

const std::vector<const GlassChromeItem*>& GlassChromeItem::alive() {
    return aliveItems();
}

void GlassChromeItem::setShape(Shape shape) {
    if (shape_ != shape) {
        shape_ = shape;
        chromePropertyChanged();
    }
}

void GlassChromeItem::setCornerRadius(qreal radius) {
    if (cornerRadius_ != radius) {
        cornerRadius_ = radius;
        chromePropertyChanged();
    }
}

void GlassChromeItem::setShadowColor(const QColor& colour) {
    if (shadowColor_ != colour) {
        shadowColor_ = colour;
        chromePropertyChanged();
    }
}

void GlassChromeItem::setShadowRadius(qreal radius) {
    if (shadowRadius_ != radius) {
        shadowRadius_ = radius;
        chromePropertyChanged();
    }
}

void GlassChromeItem::setShadowY(qreal offset) {
    if (shadowY_ != offset) {
        shadowY_ = offset;
        chromePropertyChanged();
    }
}

// Takes the largest need among the visible shadows and applies it to all four sides, the vertical
// offset included. A shadow of radius 10 and y 4 has a reach of ceil(15) + 1 = 16, so it needs a
// margin of 20; a fully transparent one needs none.
int GlassChromeItem::chromeMargin() const {
    int margin = 0;
    for (const auto& shadow : shadows()) {
        if (shadow.colour.alpha() > 0) {
            margin = std::max(margin,
                              GlassShadowCache::reach(shadow.radius) + static_cast<int>(std::ceil(std::abs(shadow.y))));
        }
    }
    return margin;
}

// An override changes the margin as well as the painting, since chromeMargin reads the same list.
std::vector<GlassChromeItem::Shadow> GlassChromeItem::shadows() const {
    return {{shadowColor_, shadowRadius_, shadowY_}};
}

void GlassChromeItem::chromePropertyChanged() {
    Q_EMIT chromeChanged();
    update();
}

QRectF GlassChromeItem::shapeRect() const {
    return shapeRect(size());
}

QRectF GlassChromeItem::shapeRect(const QSizeF& size) const {
    const qreal margin = chromeMargin();
    return QRectF(QPointF(0, 0), size).adjusted(margin, margin, -margin, -margin);
}

qreal GlassChromeItem::shapeCornerRadius() const {
    return shapeCornerRadius(shapeRect());
}

qreal GlassChromeItem::shapeCornerRadius(const QRectF& shape) const {
    // An item smaller than twice its margin gives a shape with a negative side; the floor at zero
    // keeps the clamp's bounds in order.
    const qreal halfSide = std::max(qreal(0), std::min(shape.width(), shape.height()) / 2);
    return shape_ == Shape::Capsule ? halfSide : std::clamp(cornerRadius_, qreal(0), halfSide);
}

qreal GlassChromeItem::alikeColumnsEndWidth() const {
    // The shadows' corners reach the margin and the corner radius in; the antialiased
    // curve and the shadows' filtered edges take a pixel more.
    return chromeMargin() + std::ceil(shapeCornerRadius()) + 2;
}

void GlassChromeItem::paint(QPainter* painter, const QSizeF& size) {
    const QRectF shape = shapeRect(size);
    if (shape.isEmpty()) {
        return;
    }
    const qreal radius = shapeCornerRadius(shape);
    painter->setRenderHint(QPainter::Antialiasing);
    for (const auto& shadow : shadows()) {
        GlassShadowCache::shared().draw(*painter, shape, radius, shadow.colour, shadow.radius, QPointF(0, shadow.y));
    }
    paintChrome(*painter, shape, radius);
}

} // namespace kestrovane
