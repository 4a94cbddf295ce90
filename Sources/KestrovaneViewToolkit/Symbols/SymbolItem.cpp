/*
 * Draws a tinted symbol image centred over its shadow and keeps that image between paints. Changes
 * to name, colour or size drop the image through redraw, while a new shadow only schedules a
 * repaint. The next paint fetches an image if the kept one does not have the needed width.
 */
#include "KestrovaneViewToolkit/Symbols/SymbolItem.hpp"

#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"
#include "KestrovaneViewToolkit/Symbols/SymbolProvider.hpp"

#include <QPainter>

#include <cmath>

namespace kestrovane {

SymbolItem::SymbolItem(QQuickItem* parent) : PaintedImageItem(parent, Presentation::WholePoints) {
    setImplicitSize(pixelSize_, pixelSize_);
}

void SymbolItem::setName(const QString& name) {
    if (name == name_) {
        return;
    }
    name_ = name;
    redraw();
    Q_EMIT nameChanged();
}

void SymbolItem::setColor(const QColor& color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    redraw();
    Q_EMIT colorChanged();
}

void SymbolItem::setPixelSize(int pixelSize) {
    if (pixelSize == pixelSize_) {
        return;
    }
    pixelSize_ = pixelSize;
    setImplicitSize(pixelSize_, pixelSize_);
    redraw();
    Q_EMIT pixelSizeChanged();
}

void SymbolItem::setShadow(const SoftShadow& shadow) {
    if (shadow == shadow_) {
        return;
    }
    shadow_ = shadow;
    update();
    Q_EMIT shadowChanged();
}

void SymbolItem::redraw() {
    // An empty image has width 0, so paint fetches again even when the pixel size is unchanged.
    drawn_ = {};
    update();
}

void SymbolItem::paint(QPainter* painter, const QSizeF& size) {
    const int pixels = static_cast<int>(std::ceil(pixelSize_ * windowPixelRatio()));
    // Also catches a new device pixel ratio: size 13 at ratio 1.5 needs 20 pixels, not the 13 kept
    // from ratio 1.
    if (drawn_.width() != pixels) {
        drawn_ = SymbolProvider::image(name_.toStdString(), pixels, color_);
    }
    if (drawn_.isNull()) {
        return;
    }
    const QRectF target((size.width() - pixelSize_) / 2, (size.height() - pixelSize_) / 2, pixelSize_, pixelSize_);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    paintSoftShadow(*painter, drawn_, target, shadow_);
    painter->drawImage(target, drawn_);
}

} // namespace kestrovane
