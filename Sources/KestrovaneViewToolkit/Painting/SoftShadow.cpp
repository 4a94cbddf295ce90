#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <vector>

namespace kestrovane {

void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const SoftShadow& shadow) {
    if (!shadow.color.isValid() || shadow.color.alpha() == 0) {
        return;
    }
    const QPainterPath moved = shape.translated(shadow.offset());
    const int layers = std::max(1, static_cast<int>(std::ceil(shadow.radius * 2)));
    QColor layer = shadow.color;
    layer.setAlphaF(shadow.color.alphaF() / static_cast<float>(layers));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(layer);
    // Each layer reaches a little less far; together they fade out over the radius.
    for (int index = 0; index < layers; ++index) {
        const qreal spread = shadow.radius * (1 - static_cast<qreal>(index) / layers);
        if (spread <= 0) {
            painter.drawPath(moved);
            continue;
        }
        QPainterPathStroker stroker;
        stroker.setWidth(spread * 2);
        stroker.setJoinStyle(Qt::RoundJoin);
        painter.drawPath(stroker.createStroke(moved).united(moved));
    }
    painter.restore();
}

namespace {

// One pass of a box blur of `radius` pixels along rows (or columns), over premultiplied
// pixels, so the colour fades with the alpha.
void boxBlurPass(QImage& image, int radius, bool alongRows) {
    const int length = alongRows ? image.width() : image.height();
    const int lines = alongRows ? image.height() : image.width();
    const int window = radius * 2 + 1;
    std::vector<QRgb> line(static_cast<std::size_t>(length));
    for (int lineIndex = 0; lineIndex < lines; ++lineIndex) {
        const auto pixel = [&](int position) -> QRgb* {
            return alongRows ? reinterpret_cast<QRgb*>(image.scanLine(lineIndex)) + position
                             : reinterpret_cast<QRgb*>(image.scanLine(position)) + lineIndex;
        };
        for (int position = 0; position < length; ++position) {
            line[static_cast<std::size_t>(position)] = *pixel(position);
        }
        std::array<int, 4> sums{};
        const auto add = [&](int position, int sign) {
            if (position < 0 || position >= length) {
                return;
            }
            const QRgb value = line[static_cast<std::size_t>(position)];
            sums[0] += sign * qAlpha(value);
            sums[1] += sign * qRed(value);
            sums[2] += sign * qGreen(value);
            sums[3] += sign * qBlue(value);
        };
        for (int position = -radius; position < radius; ++position) {
            add(position, 1);
        }
        for (int position = 0; position < length; ++position) {
            add(position + radius, 1);
            *pixel(position) = qRgba(sums[1] / window, sums[2] / window, sums[3] / window, sums[0] / window);
            add(position - radius, -1);
        }
    }
}

} // namespace

namespace {

// The silhouette of `ink` in `color`, blurred, padded by `padding` pixels on each side.
// A list draws one symbol with one shadow on many rows, and blurring costs far more than
// finding the same silhouette again; paints may run on several render threads.
QImage blurredSilhouette(const QImage& ink, const QColor& color, int boxRadius, int padding) {
    static std::mutex lock;
    static QCache<QByteArray, QImage> made(2 << 20); // cost in bytes
    QByteArray key(reinterpret_cast<const char*>(ink.constBits()), static_cast<qsizetype>(ink.sizeInBytes()));
    key += QByteArray::number(ink.width()) + 'x' + QByteArray::number(ink.height()) + ':' +
           QByteArray::number(ink.format()) + ':' + QByteArray::number(color.rgba()) + ':' +
           QByteArray::number(boxRadius);
    const std::scoped_lock locked(lock);
    if (const auto* found = made.object(key)) {
        return *found;
    }
    QImage silhouette(ink.width() + padding * 2, ink.height() + padding * 2, QImage::Format_ARGB32_Premultiplied);
    silhouette.fill(Qt::transparent);
    {
        QPainter stamp(&silhouette);
        stamp.drawImage(padding, padding, ink);
        stamp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        stamp.fillRect(silhouette.rect(), color);
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(silhouette, boxRadius, true);
        boxBlurPass(silhouette, boxRadius, false);
    }
    made.insert(key, new QImage(silhouette), static_cast<qsizetype>(silhouette.sizeInBytes()));
    return silhouette;
}

} // namespace

void paintSoftShadow(QPainter& painter, const QImage& ink, const QRectF& target, const SoftShadow& shadow) {
    if (!shadow.color.isValid() || shadow.color.alpha() == 0 || ink.isNull() || target.isEmpty()) {
        return;
    }
    const qreal ratio = ink.width() / target.width();
    // Three box passes of half the radius come close to a gaussian of that spread.
    const int boxRadius = std::max(1, static_cast<int>(std::lround(shadow.radius * ratio / 2)));
    const int padding = boxRadius * 3;
    const qreal margin = padding / ratio;
    painter.drawImage(target.translated(shadow.offset()).adjusted(-margin, -margin, margin, margin),
                      blurredSilhouette(ink, shadow.color, boxRadius, padding));
}

} // namespace kestrovane
