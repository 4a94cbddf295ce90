/*
 * Loads an icon image and paints it cut, tinted and shadowed in a square inside the item. A load
 * starts once the component is complete and again when the source changes; its result is kept,
 * reduced if larger than needed, and the status follows. Painting renders the finished picture
 * once per pixel size and reuses it until the image or style changes. A reduced copy is loaded
 * afresh when the item or the window's pixel ratio outgrows it.
 */
#include "KestrovaneViewToolkit/CommandIcon/IconImageItem.hpp"

#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>

#include <cmath>

namespace kestrovane {
namespace {

// The pixels of the image's square in an item of `size`: the item less its shadow margins.
QSize squarePixels(const QSizeF& size, qreal ratio) {
    // The margin is 6 on each side, so a 35-point item has a 23-point square; at a ratio of 1.5
    // that is 34.5, rounded up to 35 pixels.
    const QSizeF square = size - QSizeF(2, 2) * IconImageItem::shadowMargin();
    if (square.isEmpty()) {
        return {};
    }
    return {static_cast<int>(std::ceil(square.width() * ratio)), static_cast<int>(std::ceil(square.height() * ratio))};
}

} // namespace

IconImageItem::IconImageItem(QQuickItem* parent)
    : PaintedImageItem(parent, Presentation::WholePoints),
      loader_(this, [this](QImage image) { setLoaded(std::move(image)); }) {
    setAntialiasing(true);
}

void IconImageItem::setSource(const QUrl& source) {
    if (source == source_) {
        return;
    }
    source_ = source;
    // Before completion the source is only stored; componentComplete() starts the load, so setting
    // it during creation does not load twice.
    if (isComponentComplete()) {
        startLoad();
    }
    Q_EMIT sourceChanged();
}

void IconImageItem::setStyle(const IconImageStyleValue& style) {
    if (style == style_) {
        return;
    }
    style_ = style;
    redraw();
    Q_EMIT styleChanged();
}

void IconImageItem::componentComplete() {
    PaintedImageItem::componentComplete();
    startLoad();
}

void IconImageItem::startLoad() {
    // The old image goes first, so nothing of the previous source is painted while the new one
    // loads or after the source is emptied.
    loaded_ = {};
    redraw();
    if (source_.isEmpty()) {
        loader_.cancel();
        setStatus(Status::Null);
        return;
    }
    setStatus(Status::Loading);
    loader_.load(qmlEngine(this), source_, {});
}

void IconImageItem::setLoaded(QImage image) {
    // Only the square's pixels are ever drawn: a larger image (the 256-pixel brand mark
    // behind a 23-point logo) is kept at that size, and read again if the item outgrows it.
    const QSize square = squarePixels(size(), windowPixelRatio());
    // Both sides must exceed the square: for 46 by 46 pixels a 256 by 256 image is reduced, but a
    // 256 by 40 one is kept whole. An item without a size yet also keeps the whole image.
    keptReduced_ = !square.isEmpty() && image.width() > square.width() && image.height() > square.height();
    loaded_ = keptReduced_ ? image.scaled(square, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : std::move(image);
    redraw();
    setStatus(loaded_.isNull() ? Status::Error : Status::Ready);
}

void IconImageItem::setStatus(Status status) {
    if (status == status_) {
        return;
    }
    status_ = status;
    Q_EMIT statusChanged();
}

void IconImageItem::reloadIfOutgrown() {
    const QSize square = squarePixels(size(), windowPixelRatio());
    // One side too small is enough. A copy kept at 46 pixels for a ratio of 2 is read again at a
    // ratio of 3, where 69 are needed.
    if (keptReduced_ && (square.width() > loaded_.width() || square.height() > loaded_.height())) {
        startLoad();
    }
}

void IconImageItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    PaintedImageItem::geometryChange(newGeometry, oldGeometry);
    reloadIfOutgrown();
}

void IconImageItem::itemChange(ItemChange change, const ItemChangeData& value) {
    PaintedImageItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        reloadIfOutgrown();
    }
}

void IconImageItem::redraw() {
    // Dropping the rendered picture is what forces a new one: paint() otherwise compares only its
    // pixel size and would miss a new style or image.
    drawn_ = {};
    update();
}

QImage IconImageItem::ink(QSize pixels) const {
    QImage ink(pixels, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    QPainter painter(&ink);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF square(QPointF(0, 0), QSizeF(pixels));
    const auto& clip = style_.clip;
    if (clip != QLatin1String("none") && !clip.isEmpty()) {
        // The cut is painted as an antialiased shape and the image kept only inside it.
        const qreal scale = pixels.width() / (width() - 2 * shadowMargin());
        // The radius is in points and the picture in pixels: with 46 pixels for 23 points the
        // scale is 2, and a radius of 6 becomes 12.
        const qreal radius = style_.cornerRadius * scale;
        QPainterPath shape;
        if (clip == QLatin1String("circle")) {
            shape.addEllipse(square);
        } else {
            shape.addRoundedRect(square, radius, radius);
        }
        painter.fillPath(shape, Qt::white);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    }
    painter.drawImage(square, loaded_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    if (style_.templateColor.isValid()) {
        // SourceIn keeps the alpha already painted and replaces the colour, so the tint follows
        // the image's shape and the cut.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(square, style_.templateColor);
    }
    return ink;
}

void IconImageItem::paint(QPainter* painter, const QSizeF& size) {
    const QRectF square =
        QRectF(QPointF(0, 0), size).adjusted(shadowMargin(), shadowMargin(), -shadowMargin(), -shadowMargin());
    if (loaded_.isNull() || square.isEmpty()) {
        return;
    }
    const QSize pixels = squarePixels(size, windowPixelRatio());
    if (drawn_.size() != pixels) {
        drawn_ = ink(pixels);
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Shadows come before the image so that it covers them, and they are given the picture already
    // cut and tinted.
    for (const auto& shadow : style_.shadows) {
        paintSoftShadow(*painter, drawn_, square, shadow);
    }
    painter->drawImage(square, drawn_);
}

} // namespace kestrovane
