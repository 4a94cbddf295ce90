/*
 * Paints an icon's rounded tile: shadows at the bottom, a gradient fill over them, then an
 * optional glass tint with a lit rim. The fill and rim are drawn at each paint, while the shadows
 * come from a cache of images shared by all tiles. A changed style or corner radius only asks for
 * a repaint; the cache needs no clearing, because its key spells out what the shadows depend on.
 */
#include "KestrovaneViewToolkit/CommandIcon/IconTileItem.hpp"

#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"

#include <QCache>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace kestrovane {
namespace {

QLinearGradient fillGradient(const IconTileStyleValue& style, const QRectF& tile) {
    const auto& direction = style.direction;
    QLinearGradient gradient =
        direction == QLatin1String("leadingToTrailing") ? QLinearGradient(tile.topLeft(), tile.topRight())
        : direction == QLatin1String("topToBottom")     ? QLinearGradient(tile.topLeft(), tile.bottomLeft())
                                                        : QLinearGradient(tile.topLeft(), tile.bottomRight());
    const auto& stops = style.stops;
    for (qsizetype index = 0; index < stops.size(); ++index) {
        // Three stops land at 0, 0.5 and 1. A single stop is put at 0, since the division would
        // otherwise be 0 by 0.
        const qreal position = stops.size() == 1 ? 0 : static_cast<qreal>(index) / static_cast<qreal>(stops.size() - 1);
        gradient.setColorAt(position, stops.at(index));
    }
    return gradient;
}

// The shadows of a tile, drawn into an image the size of the item. Stroking and
// merging the widening layers is the most costly drawing of a result row, and every
// tile of one size and shadow looks alike, so each such rendering is made once.
QImage shadowsImage(const QRectF& bounds, const QPainterPath& shape, qreal cornerRadius,
                    const QList<SoftShadow>& shadows, qreal pixelRatio) {
    // The limit is 4194304 bytes. A 28-point tile makes a 44-point item, at a ratio of 2 an image
    // of 88 by 88 pixels and 30976 bytes, so about 135 of these fit before old ones are dropped.
    static QCache<QString, QImage> rendered(4 << 20); // cost in bytes
    // Whatever alters the picture must be in the key, or a tile would get another's shadows. The
    // shape and the origin of the bounds are left out, so the shape must follow from size and
    // radius, and the origin must be fixed, as paint() has it.
    QString key =
        QStringLiteral("%1x%2r%3@%4").arg(bounds.width()).arg(bounds.height()).arg(cornerRadius).arg(pixelRatio);
    for (const auto& shadow : shadows) {
        key += QStringLiteral(";%1,%2,%3,%4")
                   .arg(shadow.color.name(QColor::HexArgb))
                   .arg(shadow.radius)
                   .arg(shadow.x)
                   .arg(shadow.y);
    }
    if (const auto* found = rendered.object(key)) {
        // Returns a QImage by value, which stays valid if the cache later drops its own.
        return *found;
    }
    QImage image((bounds.size() * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is copied into the cache and returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-bounds.topLeft());
        for (const auto& shadow : shadows) {
            paintSoftShadow(painter, shape, shadow);
        }
    }
    // The cache owns the new QImage and may delete it at once if it exceeds the limit, so the
    // local image is returned instead.
    rendered.insert(key, new QImage(image), static_cast<qsizetype>(image.sizeInBytes()));
    return image;
}

} // namespace

IconTileItem::IconTileItem(QQuickItem* parent) : PaintedImageItem(parent, Presentation::WholePoints) {
    setAntialiasing(true);
}

void IconTileItem::setStyle(const IconTileStyleValue& style) {
    if (style == style_) {
        return;
    }
    style_ = style;
    update();
    Q_EMIT styleChanged();
}

void IconTileItem::setCornerRadius(qreal radius) {
    if (qFuzzyCompare(radius, cornerRadius_)) {
        return;
    }
    cornerRadius_ = radius;
    update();
    Q_EMIT cornerRadiusChanged();
}

void IconTileItem::paint(QPainter* painter, const QSizeF& size) {
    const QRectF bounds(QPointF(0, 0), size);
    const QRectF tile = bounds.adjusted(shadowMargin(), shadowMargin(), -shadowMargin(), -shadowMargin());
    if (tile.isEmpty()) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(tile, cornerRadius_, cornerRadius_);
    if (!style_.shadows.isEmpty()) {
        // The device's pixel ratio sizes the cached image, so screens with different ratios get
        // separate renderings.
        painter->drawImage(
            bounds, shadowsImage(bounds, shape, cornerRadius_, style_.shadows, painter->device()->devicePixelRatioF()));
    }
    painter->fillPath(shape, fillGradient(style_, tile));
    if (style_.glassTint.isValid()) {
        // Painted glass: the tint over the fill, lit along the top edge.
        painter->fillPath(shape, style_.glassTint);
        QLinearGradient rim(tile.topLeft(), tile.bottomLeft());
        rim.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.22F));
        rim.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0.04F));
        painter->setPen(QPen(QBrush(rim), 0.8));
        painter->setBrush(Qt::NoBrush);
        // The inset of 0.4 is half the pen's width, which keeps the rim inside the tile; the
        // radius shrinks by as much to stay parallel to the edge.
        painter->drawRoundedRect(tile.adjusted(0.4, 0.4, -0.4, -0.4), cornerRadius_ - 0.4, cornerRadius_ - 0.4);
    }
}

} // namespace kestrovane
