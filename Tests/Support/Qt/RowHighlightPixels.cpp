/*
 * Measures how far a row's highlight lifts it from the list by averaging the grey of two equal
 * patches in a grabbed picture, one on the row and one to its left, and subtracting. Patches stay
 * in window points until they are scaled to pixels.
 */
#include "Support/Qt/RowHighlightPixels.hpp"

#include <QQuickItem>

namespace kestrovane::test {

QRect picturePixels(const QImage& picture, const QRectF& region) {
    const double scale = picture.devicePixelRatio();
    // At a ratio of 2, a region from x 10.25 with width 5 spans 20.5 to 30.5 and is widened to
    // whole pixels 20 to 30.
    return QRectF(region.x() * scale, region.y() * scale, region.width() * scale, region.height() * scale)
        .toAlignedRect()
        .intersected(picture.rect());
}

double meanLuminance(const QImage& picture, const QRectF& region) {
    const QRect pixels = picturePixels(picture, region);
    double sum = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            sum += qGray(picture.pixel(x, y));
        }
    }
    // A region outside the picture leaves no pixels, so this avoids a division by zero.
    return pixels.isEmpty() ? 0 : sum / (pixels.width() * pixels.height());
}

QRectF rowGround(const QQuickItem& row) {
    const QRectF frame = row.mapRectToScene(QRectF(0, 0, row.width(), row.height()));
    return {frame.left() + 2, frame.top() + frame.height() / 3, 5, frame.height() / 3};
}

double rowGroundLift(const QQuickItem& row, const QImage& picture) {
    const QRectF ground = rowGround(row);
    // For a row starting at x 40 the ground spans 42 to 47 and this patch 31 to 36, ending 4
    // points before the row.
    const QRectF beside(ground.left() - 11, ground.top(), 5, ground.height());
    return meanLuminance(picture, ground) - meanLuminance(picture, beside);
}

} // namespace kestrovane::test
