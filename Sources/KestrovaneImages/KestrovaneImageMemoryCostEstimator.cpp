/*
 * Computes what a decoded image costs in bytes, from its bitmaps when it has some and otherwise
 * from its size in points. A QImage is first described as a single bitmap and then priced by the
 * same path. Factors are raised to at least 1 before they are multiplied, so an overflow can only
 * be upwards and the largest value is the right answer for it.
 */
#include "KestrovaneImages/KestrovaneImageMemoryCostEstimator.hpp"

#include <QImage>

#include <cmath>
#include <limits>

namespace kestrovane::KestrovaneImageMemoryCostEstimator {

namespace {

constexpr std::int64_t saturated = std::numeric_limits<std::int64_t>::max();

std::int64_t product(std::int64_t lhs, std::int64_t rhs) {
    std::int64_t result = 0;
    return __builtin_mul_overflow(lhs, rhs, &result) ? saturated : result;
}

std::int64_t sum(std::int64_t lhs, std::int64_t rhs) {
    std::int64_t result = 0;
    return __builtin_add_overflow(lhs, rhs, &result) ? saturated : result;
}

// A length in points as whole pixels: at least 1, rounded up, saturated when huge;
// 1 for anything not positive and finite.
std::int64_t wholeLength(double points) {
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // gives 1.
    if (!(points > 0) || !std::isfinite(points)) {
        return 1;
    }
    const double rounded = std::ceil(points);
    // Converting a double of 2^63 or more to a 64-bit integer is undefined, so it is caught before
    // the cast.
    if (rounded >= 9223372036854775808.0) { // 2^63
        return saturated;
    }
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(rounded));
}

std::int64_t bitmapCost(const BitmapRepresentation& bitmap) {
    const std::int64_t planes = bitmap.planeCount < 1 ? 1 : bitmap.planeCount;
    const std::int64_t rows = std::max<std::int64_t>(1, bitmap.pixelsHigh);
    // The most direct figure wins: a known plane size, then row size times rows, then a size
    // worked out from the pixel layout.
    std::int64_t bytesPerPlane = 0;
    if (bitmap.bytesPerPlane > 0) {
        bytesPerPlane = bitmap.bytesPerPlane;
    } else if (bitmap.bytesPerRow > 0) {
        bytesPerPlane = product(bitmap.bytesPerRow, rows);
    } else {
        const std::int64_t width = bitmap.pixelsWide > 0 ? bitmap.pixelsWide : 1;
        const std::int64_t sampleBits = std::max<std::int64_t>(1, bitmap.bitsPerSample);
        // In a planar bitmap each plane holds one sample per pixel. With 8-bit samples and four of
        // them, a planar pixel takes 8 bits per plane and an interleaved one 32.
        const std::int64_t bits = bitmap.bitsPerPixel > 0 ? bitmap.bitsPerPixel
                                  : bitmap.isPlanar
                                      ? sampleBits
                                      : product(sampleBits, std::max<std::int64_t>(1, bitmap.samplesPerPixel));
        const std::int64_t rowBits = product(width, bits);
        // Rounds up to whole bytes without adding 7 first, which could overflow: 10 bits give 1 +
        // 1 = 2 bytes. A saturated count stays saturated instead of shrinking by the division.
        const std::int64_t rowBytes = rowBits == saturated ? saturated : rowBits / 8 + (rowBits % 8 != 0 ? 1 : 0);
        bytesPerPlane = product(rowBytes, rows);
    }
    return product(planes, bytesPerPlane);
}

} // namespace

std::int64_t estimatedCost(const ImageDescription& image) {
    if (image.bitmaps.empty()) {
        // Assumes 4 bytes a pixel at one pixel per point: 10.5 x 20 points cost 4 * 11 * 20 = 880.
        return product(4, product(wholeLength(image.pointWidth), wholeLength(image.pointHeight)));
    }
    std::int64_t total = 0;
    for (const auto& bitmap : image.bitmaps) {
        total = sum(total, bitmapCost(bitmap));
    }
    return total;
}

std::int64_t estimatedCost(const QImage& image) {
    if (image.isNull()) {
        return estimatedCost(ImageDescription{});
    }
    BitmapRepresentation bitmap;
    // Covers all rows with their padding, and being positive it decides the cost ahead of the
    // fields below.
    bitmap.bytesPerPlane = image.sizeInBytes();
    bitmap.bytesPerRow = image.bytesPerLine();
    bitmap.pixelsWide = image.width();
    bitmap.pixelsHigh = image.height();
    bitmap.bitsPerPixel = image.depth();
    const QSizeF points = image.deviceIndependentSize();
    return estimatedCost(ImageDescription{points.width(), points.height(), {bitmap}});
}

} // namespace kestrovane::KestrovaneImageMemoryCostEstimator
