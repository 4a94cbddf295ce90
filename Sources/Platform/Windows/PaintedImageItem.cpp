/*
 * Keeps one image and asks for a repaint when another is set; painting fits it to the item's
 * current size.
 */
#include "Platform/Windows/PaintedImageItem.hpp"

#include <QPainter>

namespace kestrovane {

PaintedImageItem::PaintedImageItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void PaintedImageItem::setImage(const QImage& image) {
    image_ = image;
    update();
    Q_EMIT imageChanged();
}

void PaintedImageItem::paint(QPainter* painter) {
    if (image_.isNull()) {
        return;
    }
    // A 100 by 50 image in a 200 by 200 item becomes 200 by 100, drawn from (0, 50).
    const QSizeF fitted = QSizeF(image_.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image_);
}

} // namespace kestrovane
